// `quintrel-sim pool` run in-process on entry files of the sample field,
// against the core's pool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "odds/exact_odds.h"
#include "odds/odds_csv.h"
#include "odds/record_kernel.h"
#include "odds_fields.h"
#include "pool/best_bracket.h"
#include "pool/entry_file.h"
#include "pool/pool_score.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

class PoolCommandTest : public testing::TempFolderTest {
 protected:
  // brackets.txt with the sample field, best.csv and lower.csv its best and
  // lower-rank brackets.
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::LoadSampleField();
    bool ok = false;
    SaveBracket("brackets", ok);
    ASSERT_TRUE(ok);
    LoadBracket(ok);
    field_ = BuildOddsField();
    chances_ = SlotChances(field_, ExactOdds(field_));
    entries_ = {BestBracket(field_, ExpectedPoints(field_, chances_, TScoring{})).Entry,
                LowerRankBracket(field_)};
    testing::WriteFile("best.csv", EntryCsv(field_, entries_[0], chances_, TScoring{}, "record"));
    testing::WriteFile("lower.csv", EntryCsv(field_, entries_[1], chances_, TScoring{}, "record"));
  }

  TOddsField field_;
  TSlotChances chances_;
  std::vector<TEntry> entries_;
};

TEST_F(PoolCommandTest, CsvHoldsTheCorePoolInTheOrderGiven) {
  const auto result =
      RunTool("pool lower.csv best.csv --sims 5000 --state 3 --payout 0.7,0.3 --format csv");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  TPoolRequest request;
  request.Stream.Tournaments = 5000;
  request.Stream.State = 3;
  request.Payouts = {0.7, 0.3};
  const std::vector<TEntry> order = {entries_[1], entries_[0]};
  const TPoolResult core = ScorePool(TRecordKernel(field_), TConditionedField{field_, {}}, chances_,
                                     TScoring{}, order, request);
  std::string expected =
      "entry,expected_score,win_chance,expected_payout,median_score,p90_score,score,max_score,"
      "eliminated,method,model\n";
  const char* names[] = {"lower.csv", "best.csv"};
  for (int e = 0; e < 2; ++e) {
    const TPoolStanding& s = core.Standings[e];
    expected += std::string(names[e]) + "," + CsvFraction(s.ExpectedScore) + "," +
                CsvFraction(s.WinChance) + "," + CsvFraction(s.ExpectedPayout) + "," +
                std::to_string(s.MedianScore) + "," + std::to_string(s.P90Score) +
                ",0,1920,false,simulated,record\n";
  }
  EXPECT_EQ(result.Out, expected);
}

TEST_F(PoolCommandTest, TheSameEntryTwiceSharesEveryWinWhateverTheThreads) {
  const std::string args =
      "pool best.csv best.csv lower.csv --sims 4000 --state 9 --format json --threads ";
  const json one = json::parse(RunTool(args + "1").Out);
  const json three = json::parse(RunTool(args + "3").Out);
  EXPECT_EQ(one["entries"], three["entries"]);
  const json& entries = one["entries"];
  EXPECT_EQ(entries[0]["win_chance"], entries[1]["win_chance"]);
  EXPECT_NEAR(entries[0]["win_chance"].get<double>() * 2 + entries[2]["win_chance"].get<double>(),
              1.0, 1e-6);
}

TEST_F(PoolCommandTest, AnEntryWithAMistakeIsNamedWithItsLine) {
  // Line 4 is Last32 slot 3 (after the header and slots 1 and 2).
  std::string text = testing::ReadFile("best.csv");
  std::size_t start = 0;
  for (int line = 1; line < 4; ++line) start = text.find('\n', start) + 1;
  text.replace(start, text.find('\n', start) - start, "Last32,3,Nobody");
  testing::WriteFile("bad.csv", text);
  const auto result = RunTool("pool best.csv bad.csv --sims 10 --state 1");
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err.rfind(
                "quintrel-sim pool: bad.csv:4: unknown team \"Nobody\" for Last32 slot 3", 0),
            0u)
      << result.Err;
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(RunTool("pool --sims 10").ExitCode, 1);  // no entry
  EXPECT_EQ(RunTool("pool best.csv --payout 0.5,2").ExitCode, 1);
}

}  // namespace
}  // namespace quintrel
