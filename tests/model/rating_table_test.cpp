#include "model/rating_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/error.h"
#include "model_test_support.h"

namespace quintrel {
namespace {

using testing::Rows;

std::string ErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const TError& error) {
    EXPECT_EQ(error.Code(), kErrInvalidNumericInput);
    return error.Message();
  }
  return "no error";
}

// A field team's name is looked for exactly, then ignoring case and spaces,
// then also punctuation, the first step with a match deciding.
TEST(RatingTable, TeamsFoundExactlyFirstThenIgnoringCaseSpacesAndPunctuation) {
  const TRatingTable ratings =
      ParseRatingTable(Rows("team_name,rating\nSt John's,0\nst johns,1\nTexas A&M,2\nMiami "
                            "FL,3\nMiami (FL),4\nSaint Mary's,5\n#1 Seed,6\n"),
                       "r.csv");
  struct TCase {
    std::string Name;
    int Rating;  // -1: none found, -2: several
  };
  const TCase cases[] = {
      {"st johns", 1},     // exact beats the loose match of entry 0
      {"ST. JOHN'S", -2},  // without punctuation both 0 and 1, which differ
      {"texas a & m", 2},  // spaces
      {"TexasAM", 2},      // and punctuation
      {"miami fl", 3},     // case and spaces find one before punctuation finds two
      {"miami-fl", -2},    // only punctuation: two
      {"Saint Marys", 5},  //
      {"Saint Mary", -1},  // a letter short is no match
      {"", -1},
      {"#1 seed", 6},  // in a file, '#' is part of a name, never a field position
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Rating >= 0) {
      EXPECT_EQ(RatingOf(ratings, c.Name), c.Rating);
      continue;
    }
    const std::string error = ErrorOf([&] { RatingOf(ratings, c.Name); });
    EXPECT_NE(error.find(c.Rating == -1 ? "no rating for" : "could be any of"), std::string::npos)
        << error;
  }
}

TEST(RatingTable, RatingOrTeamRatingColumnsOthersIgnored) {
  const TRatingTable ratings = ParseRatingTable(
      Rows("games,Team_Name,wins,RATING\n30,Kentucky,32,21.731\n31,\"St John's\",13,-1.5e0\n"),
      "r.csv");
  EXPECT_EQ(ratings.Names, (std::vector<std::string>{"Kentucky", "St John's"}));
  EXPECT_EQ(ratings.Ratings, (std::vector<double>{21.731, -1.5}));
  EXPECT_EQ(RatingOf(ratings, "st johns"), -1.5);

  const TRatingTable forecast = ParseRatingTable(
      Rows("team_name,team_region,team_rating\nKansas,Midwest,92.4\n"), "forecast.csv");
  EXPECT_EQ(RatingOf(forecast, "Kansas"), 92.4);
}

TEST(RatingTable, BadRowsAndMissingTeamsAreNamed) {
  struct TCase {
    std::string Text;
    std::string Message;
  };
  const TCase cases[] = {
      {"team_name,rating\nA,1\nB,many\n", "r.csv:3: the rating \"many\" is not a number"},
      {"team_name,rating\nA,1\nA,2\n", "r.csv:3: \"A\" is given twice"},
      {"team_name,rating\n,1\n", "r.csv:2: no team_name"},
      {"name,rating\nA,1\n",
       "r.csv:1: the header needs a team_name column and a rating (or team_rating) column"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ErrorOf([&] { ParseRatingTable(Rows(c.Text), "r.csv"); }), c.Message);
  }

  const TRatingTable ratings = ParseRatingTable(
      Rows("team_name,rating\nKansas,19\nKansas St,9\nArkansas,4\nMiami FL,3\nMiami (FL),2\n"),
      "r.csv");
  EXPECT_EQ(ErrorOf([&] { RatingOf(ratings, "Kanssas"); }),
            "r.csv: no rating for the field's team \"Kanssas\"; the closest names are "
            "\"Kansas\", \"Kansas St\", \"Arkansas\"");
  EXPECT_EQ(ErrorOf([&] { RatingOf(ratings, "miami-fl"); }),
            "r.csv: \"miami-fl\" could be any of \"Miami FL\", \"Miami (FL)\"; rename all but one");
}

}  // namespace
}  // namespace quintrel
