// `quintrel-sim pool` during the tournament: the standings over every
// remaining outcome after results, against the core, the simulated pool and
// the next games.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/exact_odds.h"
#include "odds/odds_csv.h"
#include "odds_fields.h"
#include "pool/best_bracket.h"
#include "pool/entry_file.h"
#include "pool/entry_standing.h"
#include "pool/exact_pool.h"
#include "pool/results_file.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

class PoolStandingsTest : public testing::TempFolderTest {
 protected:
  // The sample field in brackets.txt; in results.csv the first two rounds (48
  // games) of the Run from state 7, leaving 15 games; best.csv and lower.csv
  // the best and lower-rank brackets filled in before the tournament.
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_FALSE(testing::WriteSampleResults({"Last32", "Last16"}).empty());
    bool ok = false;
    LoadBracket(ok);
    ASSERT_TRUE(ok);
    field_ = BuildOddsField();
    const TSlotChances chances = SlotChances(field_, ExactOdds(field_));
    entries_ = {BestBracket(field_, ExpectedPoints(field_, chances, TScoring{})).Entry,
                LowerRankBracket(field_)};
    testing::WriteFile("best.csv", EntryCsv(field_, entries_[0], chances, TScoring{}, "record"));
    testing::WriteFile("lower.csv", EntryCsv(field_, entries_[1], chances, TScoring{}, "record"));
  }

  json Pool(std::vector<std::string> extra) const {
    std::vector<std::string> args = {"pool",        "best.csv", "lower.csv", "--results",
                                     "results.csv", "--format", "json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto result = RunTool(args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    return json::parse(result.Out);
  }

  TOddsField field_;
  std::vector<TEntry> entries_;
};

// The report is the core's exact pool over the 2^15 outcomes left, with each
// entry's score and maximum as the entry is marked against the results.
TEST_F(PoolStandingsTest, ExactStandingsAreTheCoresOverEveryOutcomeLeft) {
  const json report = Pool({"--payout", "0.7,0.3"});
  ASSERT_EQ(report["method"], "exact") << report["simulated_because"];
  EXPECT_EQ(report["outcomes"], 32768);
  const TConditionedField played = ApplyConditions(field_, ReadResultsFile("results.csv", field_));
  TGameModel model;
  TPoolRequest request;
  request.Payouts = {0.7, 0.3};
  const TExactPoolResult core =
      ScorePoolExactly(played, ModelPairChances(played.Field, model),
                       SlotChances(played.Field, ModelWhatIfOdds(played.Field, model, {}).Odds),
                       TScoring{}, entries_, request);
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    const json& entry = report["entries"][e];
    const TEntryStanding standing = EntryStanding(played.Field, TScoring{}, entries_[e]);
    EXPECT_NEAR(entry["win_chance"].get<double>(), core.Pool.Standings[e].WinChance, 1e-12);
    EXPECT_NEAR(entry["expected_payout"].get<double>(), core.Pool.Standings[e].ExpectedPayout,
                1e-12);
    EXPECT_EQ(entry["median_score"], core.Pool.Standings[e].MedianScore);
    EXPECT_EQ(entry["score"], standing.Score);
    EXPECT_EQ(entry["max_score"], standing.Max);
    EXPECT_EQ(entry["eliminated"], static_cast<bool>(core.Eliminated[e]));
    EXPECT_EQ(entry["win_standard_error"], 0.0);
  }
  const auto csv = RunTool("pool best.csv lower.csv --results results.csv --format csv");
  ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
  EXPECT_NE(csv.Out.find(",score,max_score,eliminated,method,model\n"), std::string::npos);
  EXPECT_NE(csv.Out.find(",exact,record\n"), std::string::npos);
  const auto text = RunTool("pool best.csv lower.csv --results results.csv");
  EXPECT_NE(text.Out.find("exact over 32768 outcomes"), std::string::npos) << text.Out;
}

// --exact-limit 0, or a limit below the games left, simulates: the chances
// agree with the exact ones within five standard errors, and the report says
// why it simulated.
TEST_F(PoolStandingsTest, BelowTheLimitThePoolIsSimulatedAndAgrees) {
  const json exact = Pool({});
  for (const char* limit : {"0", "14"}) {
    SCOPED_TRACE(limit);
    const json simulated = Pool({"--exact-limit", limit, "--sims", "200000", "--state", "3"});
    EXPECT_EQ(simulated["method"], "simulated");
    EXPECT_TRUE(simulated["outcomes"].is_null());
    EXPECT_FALSE(simulated["simulated_because"].get<std::string>().empty());
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const double p = exact["entries"][e]["win_chance"];
      const double se = std::sqrt(std::max(p * (1 - p), 1e-4) / 200000);
      EXPECT_NEAR(simulated["entries"][e]["win_chance"].get<double>(), p, 5 * se);
      EXPECT_EQ(simulated["entries"][e]["score"], exact["entries"][e]["score"]);
    }
  }
  const auto bad = RunTool("pool best.csv --results results.csv --exact-limit 64");
  EXPECT_EQ(bad.ExitCode, 1);
}

// --games: the Sweet 16's eight games, each side's chance and each entry's
// chance if that side wins, which together give back its win chance; each
// entry's needs name the side that raises its chance.
TEST_F(PoolStandingsTest, TheNextGamesGiveBackEachEntrysChance) {
  const json report = Pool({"--games"});
  ASSERT_EQ(report["games"].size(), 8u);
  for (const json& game : report["games"]) {
    EXPECT_EQ(game["table"], "Last8");
    ASSERT_EQ(game["teams"].size(), 2u);
    const double a = game["chances"][0], b = game["chances"][1];
    EXPECT_NEAR(a + b, 1.0, 1e-12);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const json& win_if = game["win_if"][e];
      EXPECT_EQ(win_if["entry"], report["entries"][e]["entry"]);
      EXPECT_NEAR(a * win_if["if_a"].get<double>() + b * win_if["if_b"].get<double>(),
                  report["entries"][e]["win_chance"].get<double>(), 1e-12);
    }
  }
  for (const json& entry : report["entries"]) {
    for (const json& need : entry["needs"]) {
      EXPECT_GT(need["gain"].get<double>(), 0);
      EXPECT_EQ(need["table"], "Last8");
    }
  }
  const auto text = RunTool("pool best.csv lower.csv --results results.csv --games");
  EXPECT_NE(text.Out.find("The next games"), std::string::npos);
  EXPECT_NE(text.Out.find("Needs ("), std::string::npos);
}

}  // namespace
}  // namespace quintrel
