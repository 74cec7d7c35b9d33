#include "model/margin_ratings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "model/season_games.h"
#include "model_test_support.h"

namespace quintrel {
namespace {

std::map<std::string, double> RatingsByName(const TMarginRatings& ratings) {
  std::map<std::string, double> by_name;
  for (const TTeamRating& team : ratings.Teams) by_name[team.Name] = team.Rating;
  return by_name;
}

TSeasonGames League(std::string_view rows) {
  TSeasonGames games;
  AddSeasonGames(testing::Rows(std::string("team,opponent,team_score,opponent_score,venue\n") +
                               std::string(rows)),
                 "league.csv", {}, games);
  return games;
}

// A neutral round robin of n teams: the normal equations are
// (n I - J + ridge I) r = b with b a team's summed margins, and the ratings
// add up to 0, so r = b / (n + ridge).
TEST(MarginRatings, ARoundRobinOnNeutralCourtsRatesEachTeamByItsMarginsOverGamesPlusRidge) {
  static_assert(kRatingRidge == 1.0, "the hand-worked figures below take a ridge of 1");
  const TSeasonGames games = League(
      "A,B,70,60,neutral\n"    // A +10
      "A,C,66,60,neutral\n"    // A +6
      "A,D,58,50,neutral\n"    // A +8
      "B,C,64,60,neutral\n"    // B +4
      "D,B,72,70,neutral\n"    // D +2
      "C,D,80,68,neutral\n");  // C +12
  const TMarginRatings ratings = RateTeams(games);
  EXPECT_FALSE(ratings.HomeFitted);
  EXPECT_EQ(ratings.HomeAdvantage, 0.0);
  // b: A 24, B -8, C 2, D -18; n + ridge = 5.
  const std::string order[] = {"A", "C", "B", "D"};
  const double expected[] = {4.8, 0.4, -1.6, -3.6};
  const int wins[] = {3, 1, 1, 1};
  ASSERT_EQ(ratings.Teams.size(), 4u);
  for (std::size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(ratings.Teams[t].Name, order[t]);
    EXPECT_NEAR(ratings.Teams[t].Rating, expected[t], 1e-9) << order[t];
    EXPECT_EQ(ratings.Teams[t].Games, 3);
    EXPECT_EQ(ratings.Teams[t].Wins, wins[t]);
    EXPECT_EQ(ratings.Teams[t].Losses, 3 - wins[t]);
  }
}

// A beats B by 10 at home and by 2 on a neutral court. With r_A = a = -r_B:
// fitted, h takes up the home game whole (h = 10 - 2a) and the neutral game
// leaves (2 - 2a)^2 + 2 a^2 (ridge 1), least at a = 2/3; with h = 4 given,
// (6 - 2a)^2 + (2 - 2a)^2 + 2 a^2 is least at a = 1.6.
TEST(MarginRatings, TheHomeAdvantageIsFittedOrTakenAsGiven) {
  const TSeasonGames games = League("A,B,70,60,home\nB,A,60,62,neutral\n");
  struct TCase {
    std::optional<double> Given;
    double A, H;
    bool Fitted;
  };
  const TCase cases[] = {{std::nullopt, 2.0 / 3, 10 - 4.0 / 3, true}, {4.0, 1.6, 4.0, false}};
  for (const TCase& c : cases) {
    const TMarginRatings ratings = RateTeams(games, c.Given);
    const auto by_name = RatingsByName(ratings);
    EXPECT_NEAR(by_name.at("A"), c.A, 1e-9);
    EXPECT_NEAR(by_name.at("B"), -c.A, 1e-9);
    EXPECT_NEAR(ratings.HomeAdvantage, c.H, 1e-9);
    EXPECT_EQ(ratings.HomeFitted, c.Fitted);
  }
  // The same games with the home side given from the loser's view.
  const auto away = RatingsByName(RateTeams(League("B,A,60,70,away\nA,B,62,60,N\n")));
  EXPECT_NEAR(away.at("A"), 2.0 / 3, 1e-9);
}

// The 2012 season (5,253 games, 345 teams) against a dense solution of the
// same normal equations by Gaussian elimination, made apart from this code.
TEST(MarginRatings, ARealSeasonAgreesWithADenseSolveOfTheNormalEquations) {
  TSeasonGames games;
  ReadSeasonGamesFile(QUINTREL_SEASON_2012 "/games.csv", {}, games);
  const TMarginRatings ratings = RateTeams(games);
  EXPECT_EQ(ratings.Teams.size(), 345u);
  EXPECT_NEAR(ratings.HomeAdvantage, 3.8276071888962, 1e-9);
  const auto by_name = RatingsByName(ratings);
  EXPECT_NEAR(by_name.at("Kentucky"), 21.7306100179958, 1e-9);
  double sum = 0;
  for (const TTeamRating& team : ratings.Teams) sum += team.Rating;
  EXPECT_NEAR(sum, 0.0, 1e-9);
  EXPECT_EQ(ratings.Teams.front().Name, "Kentucky");
}

}  // namespace
}  // namespace quintrel
