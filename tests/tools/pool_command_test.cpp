// `quintrel-sim pool` run in-process on entry files of the sample field,
// against the core's pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "odds/exact_odds.h"
#include "odds/odds_csv.h"
#include "odds/record_kernel.h"
#include "odds_fields.h"
#include "pool/best_bracket.h"
#include "pool/entry_file.h"
#include "pool/pool_file.h"
#include "pool/pool_score.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

// SetUp writes brackets.txt, best.csv and lower.csv, while field_, chances_ and entries_ hold the
// core's view of the same data: entries_[0] is the best bracket and entries_[1] the lower-rank
// one.
class PoolCommandTest : public testing::TempFolderTest {
 protected:
  // brackets.txt with the sample field, best.csv and lower.csv its best and
  // lower-rank brackets.
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::LoadSampleField();
    bool ok = false;
    // Saving and loading make field_ come from the same brackets.txt that the tool reads.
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
  // The entries are given lower first, so the core scores them in that order too.
  const auto result =
      RunTool("pool lower.csv best.csv --sims 5000 --state 3 --payout 0.7,0.3 --format csv");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  TPoolRequest request;
  // The same simulation count, state and payouts as the command line, so the core's figures must
  // match the tool's exactly.
  request.Stream.Tournaments = 5000;
  request.Stream.State = 3;
  request.Payouts = {0.7, 0.3};
  const std::vector<TEntry> order = {entries_[1], entries_[0]};
  // No conditions are given, so no results are applied before scoring.
  const TPoolResult core = ScorePool(TRecordKernel(field_), TConditionedField{field_, {}}, chances_,
                                     TScoring{}, order, request);
  std::string expected =
      "entry,expected_score,win_chance,expected_payout,median_score,p90_score,score,max_score,"
      "eliminated,method,model\n";
  const char* names[] = {"lower.csv", "best.csv"};
  for (int e = 0; e < 2; ++e) {
    const TPoolStanding& s = core.Standings[e];
    // Fractions are written through CsvFraction and scores through std::to_string, as the tool
    // writes them; with no results, both entries carry the same score, maximum and elimination
    // columns.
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
  // Identical entry figures for one and three threads mean the split of work does not change the
  // pool.
  EXPECT_EQ(one["entries"], three["entries"]);
  const json& entries = one["entries"];
  // The two copies of best.csv tie on every outcome and share each win, so their chances are
  // equal, and twice one of them plus lower's chance adds up to 1.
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
  // An rfind at position 0 checks that the error begins with this text; the line may go on after
  // it.
  EXPECT_EQ(result.Err.rfind(
                "quintrel-sim pool: bad.csv:4: unknown team \"Nobody\" for Last32 slot 3", 0),
            0u)
      << result.Err;
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(RunTool("pool --sims 10").ExitCode, 1);  // no entry
  // A payout list of 0.5 and 2 is refused.
  EXPECT_EQ(RunTool("pool best.csv --payout 0.5,2").ExitCode, 1);
}

// pool.csv holds the same two brackets as lower.csv and best.csv, named
// "Lower, L." and "Best".
TEST_F(PoolCommandTest, APoolFileScoresAsItsEntriesInFilesAndKeepsTheirNames) {
  const std::vector<TNamedEntry> pool = {{"Lower, L.", "", 0, entries_[1]},
                                         {"Best", "", 0, entries_[0]}};
  testing::WriteFile("pool.csv", PoolFileCsv(field_, pool, chances_, TScoring{}, "record"));
  const std::string run = " --sims 3000 --state 5 --payout 0.6,0.4 --format ";
  const auto files = RunTool("pool lower.csv best.csv" + run + "json");
  const auto one_file = RunTool("pool --entries pool.csv" + run + "json");
  ASSERT_EQ(files.ExitCode, 0) << files.Err;
  ASSERT_EQ(one_file.ExitCode, 0) << one_file.Err;
  json by_files = json::parse(files.Out)["entries"];
  const json by_pool = json::parse(one_file.Out)["entries"];
  // Only the entry names differ between the two runs, so once the file-based names are replaced,
  // the JSON must match.
  by_files[0]["entry"] = "Lower, L.";
  by_files[1]["entry"] = "Best";
  EXPECT_EQ(by_files, by_pool);
  // Beside an entry file, the pool file's entries come after it, by name, in
  // every format.
  const std::string mixed = "pool --entries pool.csv best.csv" + run;
  const auto csv = RunTool(mixed + "csv");
  ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
  std::vector<std::string> rows;
  // Collects each CSV row after the header, one per newline.
  for (std::size_t start = csv.Out.find('\n') + 1; start < csv.Out.size();) {
    const std::size_t end = csv.Out.find('\n', start);
    rows.push_back(csv.Out.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(rows.size(), 3u) << csv.Out;
  // The name containing a comma is quoted in the CSV, while the others are not.
  const std::string names[] = {"best.csv,", "\"Lower, L.\",", "Best,"};
  for (std::size_t e = 0; e < 3; ++e) EXPECT_EQ(rows[e].rfind(names[e], 0), 0u) << rows[e];
  const json entries = json::parse(RunTool(mixed + "json").Out)["entries"];
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["entry"], "best.csv");
  EXPECT_EQ(entries[1]["entry"], "Lower, L.");
  EXPECT_EQ(entries[2]["entry"], "Best");
  const std::string text = RunTool(mixed + "text").Out;
  const std::size_t header = text.find("\nEntry ");
  ASSERT_NE(header, std::string::npos) << text;
  std::size_t at = header;
  // Each search starts after the previous match, so the names must appear in this order.
  for (const char* name : {"\nbest.csv ", "\nLower, L. ", "\nBest "}) {
    at = text.find(name, at + 1);
    EXPECT_NE(at, std::string::npos) << name << " in order in\n" << text;
  }
}

// examples/pool.csv: three different entries on the sample field, the first
// the best bracket that `pick` gives, scored in the file's order.
TEST_F(PoolCommandTest, TheExamplePoolReadsOnTheSampleField) {
  const std::string path = QUINTREL_SOURCE_DIR "/examples/pool.csv";
  // The pool file is read against field_, so its first entry can be compared with the core's best
  // bracket.
  const std::vector<TNamedEntry> example = ReadPoolFile(path, field_);
  ASSERT_EQ(example.size(), 3u);
  EXPECT_EQ(example[0].Entry, entries_[0]);
  EXPECT_NE(example[1].Entry, example[0].Entry);
  EXPECT_NE(example[2].Entry, example[0].Entry);
  EXPECT_NE(example[2].Entry, example[1].Entry);
  const auto result =
      RunTool({"pool", "--entries", path, "--sims", "100", "--state", "1", "--format", "csv"});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  std::size_t at = 0;
  for (const char* name : {"\nFavourites,", "\nUpsets,", "\nSeeds,"}) {
    at = result.Out.find(name, at);
    EXPECT_NE(at, std::string::npos) << name << " in order in\n" << result.Out;
  }
}

TEST_F(PoolCommandTest, APoolFileMistakeIsOneLineNamingFileLineAndEntry) {
  std::string text =
      PoolFileCsv(field_, {{{"Ann", "", 0, entries_[0]}}}, chances_, TScoring{}, "record");
  std::size_t start = 0;
  for (int line = 1; line < 4; ++line) start = text.find('\n', start) + 1;
  // Pool file rows start with the entry name, so the bad row is Ann's Last32 slot 3.
  text.replace(start, text.find('\n', start) - start, "Ann,Last32,3,Nobody");
  testing::WriteFile("bad.csv", text);
  // An entry named best.csv clashes with the entry file of the same name given on the command
  // line.
  testing::WriteFile("named.csv", PoolFileCsv(field_, {{{"best.csv", "", 0, entries_[1]}}},
                                              chances_, TScoring{}, "record"));
  struct TCase {
    std::string Args;
    std::string Err;
  };
  const TCase cases[] = {
      {"pool best.csv --entries bad.csv",
       "quintrel-sim pool: bad.csv:4: entry \"Ann\": unknown team \"Nobody\" for Last32 slot 3"},
      {"pool best.csv --entries named.csv",
       "quintrel-sim pool: named.csv:2: entry \"best.csv\": named again (first in the entry "
       "file best.csv)\n"},
      {"pool --entries missing.csv",
       "quintrel-sim pool: missing.csv: cannot read: No such file or directory\n"},
      {"pool", "quintrel-sim pool: no entries (give ENTRY files, --entries FILE or both)\n"},
  };
  for (const TCase& c : cases) {
    // Every case gets the same short simulation and must fail with exactly one line and empty
    // standard output.
    const auto result = RunTool(c.Args + " --sims 10 --state 1");
    EXPECT_EQ(result.ExitCode, 1) << c.Args;
    EXPECT_EQ(result.Err.rfind(c.Err, 0), 0u) << c.Args << " gave: " << result.Err;
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    EXPECT_EQ(result.Out, "");
  }
}

}  // namespace
}  // namespace quintrel
