// `quintrel-sim pick` run in-process on the sample field, against the core.
#include "pick_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "odds/exact_odds.h"
#include "odds_fields.h"
#include "pick_formats.h"
#include "pool/best_bracket.h"
#include "pool/entry_file.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

// What the core computes for the sample field, kept so the tool's output can be checked against
// it: the field, its slot chances, the best bracket and the expected score of picking the lower
// rank in every game.
struct TCoreBest {
  TOddsField Field;
  TSlotChances Chances;
  TBestBracket Best;
  double LowerRank = 0;
};

// The sample field with decided slots as brackets.txt, and the core's best
// bracket of the field read back from it.
TCoreBest WriteFieldAndBest(const TScoring& scoring) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  bool ok = false;
  // Saving and then loading brackets.txt gives the core the same field that the tool reads from
  // that file.
  SaveBracket("brackets", ok);
  EXPECT_TRUE(ok);
  LoadBracket(ok);
  TCoreBest core;
  core.Field = BuildOddsField();
  // Slot chances come from the exact odds of the whole field; the pick values built from them and
  // the scoring feed both BestBracket and EntryValue.
  core.Chances = SlotChances(core.Field, ExactOdds(core.Field));
  const TPickValues values = ExpectedPoints(core.Field, core.Chances, scoring);
  core.Best = BestBracket(core.Field, values);
  // The lower-rank bracket is valued with the same pick values as the best one, so it should match
  // the figure the text report prints in parentheses.
  core.LowerRank = EntryValue(values, LowerRankBracket(core.Field));
  return core;
}

// Formats the value with up to ten significant digits (%.10g) to match the text report; for
// example, 1/3 prints as 0.3333333333.
std::string Significant(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

class PickCommandTest : public testing::TempFolderTest {};

TEST_F(PickCommandTest, CsvIsTheCoreEntryFileAndTextTellsTheExpectedScores) {
  const TScoring scoring{{1, 2, 4, 8, 16, 32}, TBonus::Rank};
  const TCoreBest core = WriteFieldAndBest(scoring);
  // The space form and the '=' form of --scoring are both accepted; the CSV must equal, byte for
  // byte, what EntryCsv writes for the core's best entry.
  const auto csv = RunTool("pick --scoring 1,2,4,8,16,32 --rank-bonus --format csv");
  ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
  EXPECT_EQ(csv.Out, EntryCsv(core.Field, core.Best.Entry, core.Chances, scoring, "record"));
  // Parsing the printed CSV must give back the same entry, so the output can be reused as an entry
  // file.
  EXPECT_EQ(ParseEntry(csv.Out, "out", core.Field), core.Best.Entry);

  const auto text = RunTool("pick --scoring=1,2,4,8,16,32 --rank-bonus");
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_NE(text.Out.find("Expected score: " + Significant(core.Best.Value) +
                          " (picking the lower rank in every game: " + Significant(core.LowerRank) +
                          ")."),
            std::string::npos)
      << text.Out;
  // The text report lists the region heading and then its first-round pick line.
  EXPECT_NE(text.Out.find("\nSouth\n  Last32     Harbor City, "), std::string::npos) << text.Out;

  const json report =
      json::parse(RunTool("pick --scoring 1,2,4,8,16,32 --rank-bonus --format json").Out);
  EXPECT_EQ(report["expected_score"].get<double>(), core.Best.Value);
  EXPECT_EQ(report["scoring"]["points"], json({1, 2, 4, 8, 16, 32}));
  // There are 32+16+8+4+2+1 = 63 picks, and the last one, index 62, is the champion.
  ASSERT_EQ(report["picks"].size(), 63u);
  EXPECT_EQ(report["picks"][62]["table"], "Champion");
}

TEST_F(PickCommandTest, MistakesInTheArgumentsAndTheRatesFileAreNamed) {
  // Only sets up brackets.txt; the returned core figures are not needed here.
  WriteFieldAndBest(TScoring{});
  const auto scoring = RunTool("pick --scoring 1,2,3");
  EXPECT_EQ(scoring.ExitCode, 1);
  EXPECT_NE(scoring.Err.find("six numbers are needed"), std::string::npos) << scoring.Err;
  const auto opponents = RunTool("pick --opponents model");
  EXPECT_EQ(opponents.ExitCode, 1);
  const auto missing = RunTool("pick --pool-size 5 --opponents nothere.csv --sims 10 --state 1");
  EXPECT_EQ(missing.ExitCode, 1);
  // A missing opponents file fails with the system's message after the file name.
  EXPECT_EQ(missing.Err,
            "quintrel-sim pick: nothere.csv: cannot read: No such file or directory\n");
  testing::WriteFile("rates.csv",
                     "team_name,rd2_pick,rd3_pick,rd4_pick,rd5_pick,rd6_pick,rd7_pick\n"
                     "Nobody,1,1,1,1,1,1\n");
  const auto bad = RunTool("pick --pool-size 5 --opponents rates.csv --sims 10 --state 1");
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_EQ(bad.Err, "quintrel-sim pick: rates.csv:2: unknown team \"Nobody\"\n");
}

TEST_F(PickCommandTest, PoolSizeFiguresDoNotDependOnTheThreads) {
  WriteFieldAndBest(TScoring{});
  const std::string args = "pick --pool-size 40 --sims 3000 --state 12 --format json --threads ";
  const json one = json::parse(RunTool(args + "1").Out);
  const json two = json::parse(RunTool(args + "2").Out);
  // Equal JSON for one and two threads shows that the pool figures depend on --state and not on
  // how the work is split.
  EXPECT_EQ(one, two);
  const json& pool = one["pool"];
  EXPECT_EQ(pool["opponents"], 40);
  EXPECT_EQ(pool["counted"], 3000);
  // Both brackets are measured over the same 3000 simulated pools, and the chosen one must win at
  // least as often.
  EXPECT_GE(pool["chosen"]["win_chance"].get<double>(),
            pool["expected_score_bracket"]["win_chance"].get<double>());
  EXPECT_EQ(one["expected_score"], pool["chosen"]["expected_score"]);
}

// A pool's win chances near 1 and 0 never print as certain or impossible.
TEST_F(PickCommandTest, WinChancesNearCertainPrintAsSuch) {
  testing::LoadSampleField();
  // ComputePick gives an outcome with no pool, so one is added by hand with chances chosen to test
  // how the text format rounds.
  sim_tool::TPickOutcome outcome = sim_tool::ComputePick({}, {}, {});
  outcome.Pool.emplace();
  outcome.Pool->OpponentSource = "model";
  // 0.999996 and 0.00002 would round to 100.00% and 0.00%, so they must print as >99.99% and
  // <0.01%; 0.9999 prints as 99.99%.
  outcome.Pool->Pick.Best.WinChance = 0.999996;
  outcome.Pool->Pick.Best.WinStandardError = 0.00002;
  outcome.Pool->Pick.ExpectedBest.WinChance = 0.9999;
  std::ostringstream text;
  sim_tool::FindFormat(sim_tool::PickFormats(), "text")->Write(text, outcome);
  EXPECT_NE(text.str().find("this bracket wins >99.99% +- <0.01%\n"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find(") wins 99.99% +- 0.00%\n"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace quintrel
