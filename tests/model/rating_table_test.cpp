#include "model/rating_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/error.h"
#include "model/team_match.h"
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

TEST(TeamMatch, ExactFirstThenIgnoringCaseSpacesAndPunctuation) {
  const std::vector<std::string> names = {"St John's", "st johns",   "Texas A&M",
                                          "Miami FL",  "Miami (FL)", "Saint Mary's"};
  struct TCase {
    std::string Name;
    int Index;
  };
  const TCase cases[] = {
      {"st johns", 1},     // exact beats the loose match of entry 0
      {"ST. JOHN'S", -2},  // loosely both 0 and 1, which differ
      {"texas a & m", 2},  // spaces and punctuation
      {"TexasAM", 2},      //
      {"miami fl", -2},    // two different names share the key
      {"Miami FL", 3},     // but the exact one is found
      {"Saint Marys", 5},  //
      {"Saint Mary", -1},  // a letter short is no match
      {"", -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(MatchTeamName(names, c.Name), c.Index) << c.Name;
}

TEST(TeamMatch, ClosestNamesByEditDistanceOfTheKeys) {
  const std::vector<std::string> names = {"Kansas", "Kansas St", "Arkansas", "Kentucky", "Akron"};
  // Distances 2, 3, 4, 6, 5.
  EXPECT_EQ(ClosestNames(names, "Kanssa"),
            (std::vector<std::string>{"Kansas", "Kansas St", "Arkansas"}));
  EXPECT_EQ(ClosestNames(names, "Kansas St.", 1), (std::vector<std::string>{"Kansas St"}));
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
