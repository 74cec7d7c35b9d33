// `quintrel-sim pick` and `pool` with --lock and --out: a lock is the same
// results decided in the bracket file, an out keeps only the tournaments in
// which it held (the same ones `odds --sims` counts); refused conditions are
// tested with odds'.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/cp1252.h"
#include "odds/exact_odds.h"
#include "odds_fields.h"
#include "pool/best_bracket.h"
#include "pool/entry_file.h"
#include "sim/bracket_shape.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

std::vector<std::string> Split(const std::string& args) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < args.size()) {
    std::size_t end = args.find(' ', start);
    if (end == std::string::npos) end = args.size();
    words.push_back(args.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

class PoolWhatIfCommandTest : public testing::TempFolderTest {
 protected:
  // brackets.txt with the sample field; best.csv and lower.csv its best and
  // lower-rank brackets, filled in without any condition.
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::LoadSampleField();
    SaveField();
    const TOddsField field = BuildOddsField();
    const TSlotChances chances = SlotChances(field, ExactOdds(field));
    testing::WriteFile(
        "best.csv",
        EntryCsv(field, BestBracket(field, ExpectedPoints(field, chances, TScoring{})).Entry,
                 chances, TScoring{}, "record"));
    testing::WriteFile("lower.csv",
                       EntryCsv(field, LowerRankBracket(field), chances, TScoring{}, "record"));
  }

  static void SaveField() {
    bool ok = false;
    SaveBracket("brackets", ok);
    ASSERT_TRUE(ok);
  }
};

// Field position 4 locked into Last16, the highest table the bracket file
// keeps; the best bracket without the lock picks another team there.
constexpr int kLocked = 4;
constexpr int kLockLevel = 2;

TEST_F(PoolWhatIfCommandTest, ALockPicksAndScoresAsTheSameResultsDecidedInTheFile) {
  const std::string lock = " --lock #4=last16";
  const std::string pick = "pick --format csv";
  const auto locked_pick = RunTool(Split(pick + lock));
  ASSERT_EQ(locked_pick.ExitCode, 0) << locked_pick.Err;
  ASSERT_NE(locked_pick.Out, RunTool(Split(pick)).Out);
  // Entries that pick the team where the file will decide it.
  testing::WriteFile("locked.csv", locked_pick.Out);
  testing::WriteFile("upsets.csv", RunTool(Split(pick + lock + " --rank-bonus")).Out);
  const std::string pool = "pool locked.csv upsets.csv --sims 6000 --state 5 --format json";
  const auto locked_pool = RunTool(Split(pool + lock));
  ASSERT_EQ(locked_pool.ExitCode, 0) << locked_pool.Err;

  // The team's record with the wins of each game on its way, in the slots of
  // its path.
  for (int level = 1; level <= kLockLevel; ++level) {
    TTeam& slot = TableRecords(kLevelTable[level])[PathSlot(level, kLocked - 1)];
    slot = Teams[kLocked];
    slot.Wins += level;
  }
  SaveField();
  EXPECT_EQ(locked_pick.Out, RunTool(Split(pick)).Out);
  json with_lock = json::parse(locked_pool.Out);
  json decided = json::parse(RunTool(Split(pool)).Out);
  EXPECT_EQ(with_lock["conditions"].size(), 1u);
  EXPECT_EQ(decided["conditions"], json::array());
  EXPECT_LT(with_lock["condition_chance"].get<double>(), 0.1);
  for (const char* key : {"conditions", "condition_chance", "worker_seconds"}) {
    with_lock.erase(key);
    decided.erase(key);
  }
  EXPECT_EQ(with_lock, decided);
}

TEST_F(PoolWhatIfCommandTest, AnOutCountsTheTournamentsOddsCounts) {
  const std::string out =
      " --out #1=last16 --out #33=finalfour --sims 20000 --state 8 --format json";
  const json odds = json::parse(RunTool(Split("odds" + out)).Out);
  const std::uint64_t counted = odds["counted"].get<std::uint64_t>();
  ASSERT_GT(counted, 0u);
  ASSERT_LT(counted, 20000u);

  const auto pool = RunTool(Split("pool best.csv lower.csv" + out));
  ASSERT_EQ(pool.ExitCode, 0) << pool.Err;
  const json pooled = json::parse(pool.Out);
  EXPECT_EQ(pooled["counted"].get<std::uint64_t>(), counted);
  EXPECT_EQ(pooled["condition_chance"], odds["condition_chance"]);
  double wins = 0;
  for (const json& entry : pooled["entries"]) wins += entry["win_chance"].get<double>();
  EXPECT_NEAR(wins, 1.0, 1e-9);

  const auto pick = RunTool(Split("pick --pool-size 3" + out));
  ASSERT_EQ(pick.ExitCode, 0) << pick.Err;
  const json picked = json::parse(pick.Out);
  EXPECT_EQ(picked["pool"]["counted"].get<std::uint64_t>(), counted);
  // The pick never holds a team in a slot an out keeps it from.
  for (const json& p : picked["picks"]) {
    const std::string team = p["team_name"].get<std::string>();
    const std::string first = Utf8OfBytes(NameOf(Teams[1]));
    const std::string thirty_third = Utf8OfBytes(NameOf(Teams[33]));
    const std::string table = p["table"].get<std::string>();
    EXPECT_FALSE(team == first && table != "Last32") << table;
    EXPECT_FALSE(team == thirty_third &&
                 (table == "FinalFour" || table == "Finalists" || table == "Champion"))
        << table;
  }
}

}  // namespace
}  // namespace quintrel
