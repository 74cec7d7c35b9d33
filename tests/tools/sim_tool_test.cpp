/*
 * Checks the run command of quintrel-sim by playing the same Run twice: once through the tool
 * (in-process with RunTool, or as the built executable with RunExecutable) and once straight
 * through PlayRun in RunCore. RunCore zeroes the global tables, sets RandomState, and keeps the
 * shown games and final state. ExpectTablesAsInCore and ExpectShownAsInCore then compare the
 * tool's JSON against the globals RunCore left behind, so RunCore must come after the tool run and
 * before those checks. The tests also cover failing runs, a default bracket file, clock-derived
 * state, the output formats, the version and file errors.
 */
#include "sim_tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "quintrel/version.h"
#include "run_command.h"
#include "schedule_order.h"
#include "sim/tournament.h"
#include "sim_test_support.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::kScheduleOrder;
using testing::RunExecutable;
using testing::RunTool;
using testing::TRecordingObserver;
using testing::TShown;
using testing::TSlotRef;
using testing::TToolResult;

// The same Run in this process, straight through the core.
struct TCoreRun {
  // RandomState after PlayRun, whether the run finished or threw; compared with the report's
  // state_after.
  std::uint32_t StateAfter = 0;
  // Set only when PlayRun throws TError, and then holds its message. The tables and shown games
  // are still kept for comparison.
  std::optional<std::string> Error;
  std::vector<TShown> Shown;
};

TCoreRun RunCore(std::uint32_t state, std::string_view seed_text, const std::string& path) {
  // Zeroing first keeps tables left by the tool's own run, or by an earlier test, from mixing into
  // this run.
  testing::ZeroAllTables();
  RandomState = state;
  TCoreRun run;
  TRecordingObserver observer;
  try {
    PlayRun(seed_text, {.Path = path}, observer);
  } catch (const TError& error) {
    run.Error = error.Message();
  }
  run.Shown = observer.Shown;
  run.StateAfter = RandomState;
  return run;
}

// Every table of the report against the tables as the core left them.
void ExpectTablesAsInCore(const json& tables) {
  // Each table must list the same number of records. Each record must be an object of exactly four
  // keys, with the name converted from UTF-8 back to raw bytes before comparing it with NameOf.
  // Failures print the 1-based position.
  for (const TTableId table : kAllTables) {
    const std::string name(TableName(table));
    SCOPED_TRACE(name);
    const auto records = TableRecords(table);
    ASSERT_EQ(tables.at(name).size(), records.size());
    for (std::size_t j = 0; j < records.size(); ++j) {
      const json& entry = tables.at(name)[j];
      ASSERT_EQ(entry.size(), 4u);
      EXPECT_EQ(BytesOfUtf8(entry.at("name").get<std::string>()), NameOf(records[j])) << j + 1;
      EXPECT_EQ(entry.at("rank").get<std::int32_t>(), records[j].Rank) << j + 1;
      EXPECT_EQ(entry.at("wins").get<std::int32_t>(), records[j].Wins) << j + 1;
      EXPECT_EQ(entry.at("losses").get<std::int32_t>(), records[j].Losses) << j + 1;
    }
  }
}

// The order of shown games matters: entry i of the report must match the i-th game the observer
// recorded.
void ExpectShownAsInCore(const json& shown, const std::vector<TShown>& core) {
  ASSERT_EQ(shown.size(), core.size());
  for (std::size_t i = 0; i < core.size(); ++i) {
    EXPECT_EQ(shown[i].at("table").get<std::string>(), TableName(core[i].Table)) << i;
    EXPECT_EQ(shown[i].at("slot").get<int>(), core[i].Slot) << i;
    EXPECT_EQ(BytesOfUtf8(shown[i].at("name").get<std::string>()), core[i].Name) << i;
  }
}

// Maps each shown table name back to its TTableId through kAllTables. A name that matches nothing
// is left as Teams.
std::vector<TSlotRef> ShownSlots(const json& shown) {
  std::vector<TSlotRef> slots;
  for (const json& s : shown) {
    const std::string table = s.at("table").get<std::string>();
    TTableId id = TTableId::Teams;
    for (const TTableId t : kAllTables) {
      if (TableName(t) == table) id = t;
    }
    slots.push_back({id, s.at("slot").get<int>()});
  }
  return slots;
}

// A small field: 16 teams of "South" (one with a name of bytes above 127), the rest of
// Teams empty, then Last32 slot 1 decided.
std::string FixtureFile() {
  // Sixteen named teams come first. Team 5's name has bytes 0xE9 and 0x80 to test the encoding.
  // Wins are 12 + k % 9 and losses 3 + k % 5, so k = 1 gives 13 wins and 4 losses. Lines end in
  // CRLF.
  std::string text;
  for (int k = 1; k <= 16; ++k) {
    const std::string name = k == 5 ? "Caf\xE9 \x80" : "S" + std::to_string(k);
    text += name + "," + std::to_string(k) + "," + std::to_string(12 + k % 9) + "," +
            std::to_string(3 + k % 5) + ",\r\n";
  }
  // Positions 17 to 64 are empty records, followed by the line for the decided Last32 slot 1.
  for (int k = 17; k <= 64; ++k) text += ",0,0,0,\r\n";
  text += "Standing,5,25,6,\r\n";
  return text;
}

class SimToolTest : public testing::TempFolderTest {};

// The one test of the real program: the same check as all others, through
// the process boundary.
TEST_F(SimToolTest, ExecutableJsonMatchesTheSameRunInTheCore) {
  testing::WriteFile("fixture.txt", FixtureFile());
  const TToolResult tool =
      RunExecutable("run --bracket fixture.txt --state 123456789 --seed-text 2.5 --json");
  ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
  EXPECT_EQ(tool.Err, "");
  const json report = json::parse(tool.Out);

  const TCoreRun core = RunCore(123456789, "2.5", "fixture.txt");
  ASSERT_FALSE(core.Error);
  EXPECT_EQ(report.at("state").get<std::uint32_t>(), 123456789u);
  EXPECT_EQ(report.at("seed_text").get<std::string>(), "2.5");
  EXPECT_EQ(report.at("state_after").get<std::uint32_t>(), core.StateAfter);
  EXPECT_TRUE(report.at("error").is_null());
  ExpectTablesAsInCore(report.at("tables"));
  ExpectShownAsInCore(report.at("shown"), core.Shown);

  // The decided Last32 slot 1 is the only game of the schedule not played.
  std::vector<TSlotRef> expected(std::begin(kScheduleOrder) + 1, std::end(kScheduleOrder));
  EXPECT_EQ(ShownSlots(report.at("shown")), expected);
  // Name bytes are read as Windows-1252.
  EXPECT_EQ(report.at("tables").at("Teams")[4].at("name").get<std::string>(),
            "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(SimToolTest, FloatingPointErrorPrintsTheTablesAsLeftAndExits2) {
  // Wins and Losses saturate at 2147483647 on reading, so N wraps to 0.
  std::string file = FixtureFile();
  testing::WriteFile("bad.txt",
                     "S1,1,20,3,\r\nS2,2,20,3,\r\nBad,3,9999999999,9999999999,\r\n" + file);
  const TToolResult tool = RunTool("run --bracket bad.txt --state 7 --json");
  // Exit status 2 still prints the report on stdout, with the tables as the failing game left
  // them.
  EXPECT_EQ(tool.ExitCode, 2);
  EXPECT_NE(tool.Err.find("Floating point division by zero"), std::string::npos) << tool.Err;
  const json report = json::parse(tool.Out);

  // The tool was given no --seed-text, and the core replays it with "0".
  const TCoreRun core = RunCore(7, "0", "bad.txt");
  ASSERT_TRUE(core.Error);
  EXPECT_EQ(report.at("error").get<std::string>(), *core.Error);
  EXPECT_EQ(report.at("state_after").get<std::uint32_t>(), core.StateAfter);
  ExpectTablesAsInCore(report.at("tables"));
  ExpectShownAsInCore(report.at("shown"), core.Shown);
  EXPECT_EQ(report.at("shown").size(), 1u);  // Teams 1 v 2 only; 3 v 4 fails

  // The text format also reports the stop on stdout, and the error on stderr.
  const TToolResult text = RunTool("run --bracket bad.txt --state 7");
  EXPECT_EQ(text.ExitCode, 2);
  EXPECT_NE(text.Out.find("The Run stopped: Floating point division by zero"), std::string::npos)
      << text.Out;
  EXPECT_NE(text.Err.find("Floating point division by zero"), std::string::npos) << text.Err;
}

TEST_F(SimToolTest, UndecidableGameEndsTheRunAsAFloatingPointErrorDoes) {
  // The endless pair first; the real guard would take 2^32 trials, so the
  // command's core runs here, in-process, with the limit lowered.
  const auto line = [](const TTeam& t) {
    return std::string(NameOf(t)) + "," + std::to_string(t.Rank) + "," + std::to_string(t.Wins) +
           "," + std::to_string(t.Losses) + ",\r\n";
  };
  testing::WriteFile("endless.txt", line(testing::EndlessFirstContestant()) +
                                        line(testing::EndlessSecondContestant()) + FixtureFile());
  // 1 << 16 is 65536 trials, enough for the test to reach the guard quickly. The limit is restored
  // when the scope ends.
  const testing::TScopedVoidTrialLimit limit(std::uint64_t{1} << 16);
  sim_tool::TRunOptions options;
  options.State = testing::kEndlessGameState;
  options.BracketPath = "endless.txt";
  // PlayOneRun is the command's core without argument parsing, so the lowered limit applies in
  // this process.
  const sim_tool::TRunOutcome outcome = sim_tool::PlayOneRun(options);
  EXPECT_TRUE(outcome.BracketLoaded);
  ASSERT_TRUE(outcome.Error);
  EXPECT_EQ(*outcome.Error, "Game cannot be decided");
  // The endless pair is Teams 1 and 2. The first game fails, so nothing is shown and Last32 slot 1
  // keeps its zero record.
  EXPECT_TRUE(outcome.Shown.empty());
  EXPECT_EQ(NameOf(Teams[1]), "Endless A");
  EXPECT_TRUE(IsZeroRecord(Last32[1]));
}

TEST_F(SimToolTest, WithoutBracketOptionReadsBracketsTxtOrPlaysTheEmptyField) {
  // brackets.txt is removed at the end of each pass, so the second pass runs with no file and
  // plays the empty field. In both passes the core, reading brackets.txt itself, must agree and
  // show every slot of the schedule. 4294967295 is the largest uint32 state.
  for (const bool file_present : {true, false}) {
    SCOPED_TRACE(file_present ? "brackets.txt present" : "no brackets.txt");
    if (file_present) testing::WriteFile("brackets.txt", testing::FieldLines());
    const TToolResult tool = RunTool("run --state 4294967295 --json");
    ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
    const json report = json::parse(tool.Out);
    const TCoreRun core = RunCore(4294967295u, "0", "brackets.txt");
    EXPECT_EQ(report.at("state").get<std::uint32_t>(), 4294967295u);
    EXPECT_EQ(report.at("state_after").get<std::uint32_t>(), core.StateAfter);
    ExpectTablesAsInCore(report.at("tables"));
    EXPECT_EQ(ShownSlots(report.at("shown")),
              std::vector<TSlotRef>(std::begin(kScheduleOrder), std::end(kScheduleOrder)));
    std::remove("brackets.txt");
  }
}

// 12:34:56.789 is (12 × 3600 + 34 × 60 + 56) × 1000 + 789 = 45296789 milliseconds since midnight.
TTimeOfDay TwelveThirtyFour() { return {12, 34, 56, 789}; }

TEST_F(SimToolTest, StateFromTheClockIsReportedAndReplays) {
  testing::WriteFile("brackets.txt", testing::FieldLines());
  TToolResult first;
  {
    // The fake clock is installed only for the first run. The replay passes the reported state
    // explicitly and must give identical JSON.
    const TScopedClockSource clock(TwelveThirtyFour);
    first = RunTool("run --json --seed-text abc");
  }
  ASSERT_EQ(first.ExitCode, 0) << first.Err;
  const json report = json::parse(first.Out);
  const std::uint32_t state = report.at("state").get<std::uint32_t>();
  EXPECT_EQ(state, 45296789u);  // milliseconds since midnight

  const TToolResult replay = RunTool("run --json --seed-text abc --state " + std::to_string(state));
  ASSERT_EQ(replay.ExitCode, 0) << replay.Err;
  EXPECT_EQ(json::parse(replay.Out), report);
}

TEST_F(SimToolTest, TextOutputShowsTheBracketAndTheState) {
  testing::WriteFile("field.txt", testing::FieldLines());
  const TToolResult tool = RunTool("run --bracket field.txt --state 99");
  ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
  // The core replays the Run so that the global tables supply the names the text must show.
  RunCore(99, "0", "field.txt");

  std::string final_four = "Final Four: ";
  // FinalFour slots 1 to 4 are paired with the regions in this order.
  const char* regions[] = {"South", "East", "West", "Mid West"};
  for (int g = 1; g <= 4; ++g) {
    if (g > 1) final_four += ", ";
    final_four += std::string(NameOf(FinalFour[g])) + " (" + regions[g - 1] + ")";
  }
  const std::string expected_lines[] = {
      "\nSouth\n",
      "\nMid West\n",
      "  Round 1 winners: " + std::string(NameOf(Last32[1])) + ", " +
          std::string(NameOf(Last32[2])) + ",",
      final_four + "\n",
      "Finalists:  " + std::string(NameOf(Finalists[1])) + ", " +
          std::string(NameOf(Finalists[2])) + "\n",
      "Champion:   " + std::string(NameOf(Champion[1])) + "\n",
      "State: 99\n",
      "quintrel-sim run --state 99 --seed-text='0' --bracket='field.txt'",
  };
  for (const std::string& line : expected_lines) {
    EXPECT_NE(tool.Out.find(line), std::string::npos) << "missing: " << line << "\n" << tool.Out;
  }
}

// No --format behaves as --format text, and --json as --format json. All four runs must succeed
// silently on stderr.
TEST_F(SimToolTest, FormatOptionChoosesTheWriterAndJsonIsItsShortForm) {
  testing::WriteFile("field.txt", testing::FieldLines());
  const std::string run = "run --bracket field.txt --state 5 --seed-text 3";
  const TToolResult text = RunTool(run);
  const TToolResult json_long = RunTool(run + " --format json");
  const TToolResult json_short = RunTool(run + " --json");
  const TToolResult text_long = RunTool(run + " --format text");
  for (const TToolResult* result : {&text, &json_long, &json_short, &text_long}) {
    EXPECT_EQ(result->ExitCode, 0) << result->Err;
    EXPECT_EQ(result->Err, "");
  }
  EXPECT_EQ(text_long.Out, text.Out);
  EXPECT_EQ(json_short.Out, json_long.Out);
  EXPECT_EQ(json::parse(json_long.Out).at("state").get<std::uint32_t>(), 5u);
  EXPECT_NE(text.Out.find("State: 5\n"), std::string::npos) << text.Out;
}

TEST_F(SimToolTest, VersionComesFromTheProjectVersion) {
  const std::string expected = std::string("quintrel-sim ") + kVersion + "\n";
  const TToolResult in_process = RunTool("--version");
  EXPECT_EQ(in_process.ExitCode, 0);
  EXPECT_EQ(in_process.Out, expected);
  const TToolResult executable = RunExecutable("--version");
  EXPECT_EQ(executable.ExitCode, 0);
  EXPECT_EQ(executable.Out, expected);
  // A non-empty kVersion keeps the expected line from collapsing to "quintrel-sim \n".
  EXPECT_NE(std::string(kVersion), "");
}

// A read error of the bracket file, made by the file layer: no report, the
// input/output error with the file's name, exit status 1.
TEST_F(SimToolTest, ReadErrorOfTheBracketFileExits1WithoutAReport) {
  testing::WriteFile("field.txt", testing::FieldLines());
  // The file layer's read fails with EIO. The run must end with status 1, no report, and an error
  // naming field.txt.
  testing::FailingFileApi failing(testing::FailingFileApi::Op::Read, 1, EIO);
  const TScopedFileApi installed(failing);
  const TToolResult tool = RunTool("run --bracket field.txt --state 1");
  EXPECT_EQ(tool.ExitCode, 1);
  EXPECT_EQ(tool.Out, "");
  EXPECT_EQ(tool.Err, "quintrel-sim run: field.txt: I/O error 1005\n");
}

// One failing command line: the exit status it must give and a fragment that stderr must contain.
struct TFailureCase {
  const char* Args;
  int ExitCode;
  const char* ErrorText;  // part of what stderr must say
};

// Lets gtest print a parameter as its command line, both in failure output and in parameter
// descriptions.
void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.Args; }

class SimToolFailure : public SimToolTest, public ::testing::WithParamInterface<TFailureCase> {};

// Each case must exit with its status, mention its text on stderr, and print nothing on stdout.
TEST_P(SimToolFailure, ExitsWithAMessageAndNoReport) {
  const TFailureCase& c = GetParam();
  const TToolResult tool = RunTool(c.Args);
  EXPECT_EQ(tool.ExitCode, c.ExitCode);
  EXPECT_NE(tool.Err.find(c.ErrorText), std::string::npos) << tool.Err;
  EXPECT_EQ(tool.Out, "");
}

// Usage errors: usage_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Files, SimToolFailure,
    ::testing::Values(
        TFailureCase{
            "run --bracket missing.txt --state 1", 1,
            "quintrel-sim run: cannot open the bracket file missing.txt: File not found\n"},
        // A folder is not a regular file: it counts as one that cannot be opened.
        TFailureCase{"run --bracket . --state 1", 1,
                     "quintrel-sim run: cannot open the bracket file .: File access denied\n"}));

}  // namespace
}  // namespace quintrel
