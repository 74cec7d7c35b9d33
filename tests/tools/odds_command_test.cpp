// `quintrel-sim odds` run in-process on the sample field and on fields with
// decided slots and broken records, its numbers checked against the core.
#include "odds_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "odds/exact_odds.h"
#include "odds/odds_simulation.h"
#include "odds_fields.h"
#include "progress_meter.h"
#include "sim_test_support.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;

using testing::TToolResult;

// RunOdds prefixes the arguments with the command name, so the tests pass only options.
TToolResult RunOdds(const std::string& args) { return testing::RunTool("odds " + args); }

// getline drops each '\n', and a final newline adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// This splits on every comma with no quoting. A trailing comma adds no empty cell, so "a,b," gives
// {"a", "b"}.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

// The sample field, with the decided slots of the odds tests when asked, as a
// bracket file in the current folder; the tables then hold the field as read
// back from it (the file keeps no Last8 slot).
void WriteField(bool decided) {
  testing::LoadSampleField();
  if (decided) testing::AddDecidedSlots();
  bool ok = false;
  SaveBracket("brackets", ok);
  ASSERT_TRUE(ok);
  LoadBracket(ok);
  ASSERT_TRUE(ok);
}

// The fixture only gives each test its own temporary folder; each test writes its field itself.
class OddsCommandTest : public testing::TempFolderTest {};

TEST_F(OddsCommandTest, CsvHoldsTheExactOddsOfTheCoreToTenDigits) {
  WriteField(true);
  const TOddsField field = BuildOddsField();
  const TOdds exact = ExactOdds(field);
  const TToolResult result = RunOdds("--format csv");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::vector<std::string> lines = Lines(result.Out);
  // There is one header line plus one line per entrant.
  ASSERT_EQ(lines.size(), field.Entrants.size() + 1);
  EXPECT_EQ(lines[0],
            "team_name,team_region,team_rank,rd1_win,rd2_win,rd3_win,rd4_win,rd5_win,rd6_win,"
            "rd7_win,model");
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    const std::vector<std::string> cells = Cells(lines[e + 1]);
    // There are 11 columns: name, region, rank, rd1 to rd7, and model. Odds table t is therefore
    // in cells[4 + t].
    ASSERT_EQ(cells.size(), 11u) << lines[e + 1];
    EXPECT_EQ(cells[10], "record");
    EXPECT_EQ(cells[0], NameOf(field.Entrants[e].Record));
    EXPECT_EQ(cells[3], e < 64 ? "1" : "0");  // a decided record of its own plays no round 1
    for (int t = 0; t < kOddsTables; ++t) {
      const double p = exact.Reach[e][t];
      // A relative tolerance of 1e-9 checks about ten significant digits. A reach of 0 has to
      // print as exactly 0.
      EXPECT_NEAR(std::stod(cells[4 + t]), p, p * 1e-9) << e << " " << t;
    }
  }
  EXPECT_EQ(Cells(lines[1])[1], "South");
  EXPECT_EQ(Cells(lines[65])[0], "Wildcard Tech");
  EXPECT_EQ(Cells(lines[65])[1], "East");
}

TEST_F(OddsCommandTest, SimulatedCountsComeBackAsFractionTimesNAndRepeatFromTheState) {
  WriteField(true);
  const TOddsField field = BuildOddsField();
  TSimulationRequest request;
  request.Tournaments = 30000;
  request.State = 99;
  // The core runs the same N and state as the tool, so the counts can be compared one for one.
  const TSimulatedOdds core = SimulateOdds(field, request);

  const TToolResult result = RunOdds("--sims 30000 --state 99 --threads 2 --format json");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const json report = json::parse(result.Out);
  EXPECT_EQ(report["method"], "simulated");
  EXPECT_EQ(report["N"], 30000);
  EXPECT_EQ(report["S"], 99);
  ASSERT_EQ(report["entrants"].size(), field.Entrants.size());
  const json& wildcard = report["entrants"][64];
  EXPECT_EQ(wildcard["slot"], (json{{"table", "Last32"}, {"slot", 10}}));
  // The wildcard's decided slot is its own slot. Entrant 54 is decided into Last16 slot 14. An
  // entrant with nothing decided gets null.
  EXPECT_EQ(wildcard["decided"], wildcard["slot"]);
  EXPECT_EQ(report["entrants"][54]["decided"], (json{{"table", "Last16"}, {"slot", 14}}));
  EXPECT_TRUE(report["entrants"][1]["decided"].is_null());
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      const std::string table(TableName(kLevelTable[t + 1]));
      const double fraction = report["entrants"][e]["reach"][table];
      // Rounding fraction × N gives back the exact count. For example, a count of 12345 prints as
      // 0.4115, and 0.4115 × 30000 rounds to 12345.
      EXPECT_EQ(std::llround(fraction * 30000), static_cast<long long>(core.Counts[e][t]));
      EXPECT_DOUBLE_EQ(report["entrants"][e]["standard_error"][table].get<double>(),
                       core.StandardError(e, t));
    }
  }
  // Ten digits in the csv carry the same counts; the thread count changes nothing.
  const TToolResult csv = RunOdds("--sims 30000 --state 99 --threads 1 --format csv");
  ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
  const std::vector<std::string> lines = Lines(csv.Out);
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    const std::vector<std::string> cells = Cells(lines[e + 1]);
    for (int t = 0; t < kOddsTables; ++t) {
      EXPECT_EQ(std::llround(std::stod(cells[4 + t]) * 30000),
                static_cast<long long>(core.Counts[e][t]));
    }
  }
}

TEST_F(OddsCommandTest, TextListsTheLikeliestChampionFirstAndMarksDecidedEntrants) {
  WriteField(true);
  const TToolResult result = RunOdds("");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::vector<std::string> lines = Lines(result.Out);
  // 68 lines cover the title, the model line, two more lines and the 64 teams.
  ASSERT_GE(lines.size(), 68u);
  EXPECT_EQ(lines[0], "Exact odds of the field in brackets.txt:");
  EXPECT_EQ(lines[1], "Model: record (the Run's: rank, wins and losses)");
  const TOdds exact = ExactOdds(BuildOddsField());
  std::size_t best = 0;
  // Index 5 is the last odds table (rd7, Champion), so best is the entrant most likely to win it
  // all.
  for (std::size_t e = 1; e < exact.Reach.size(); ++e) {
    if (exact.Reach[e][5] > exact.Reach[best][5]) best = e;
  }
  // lines[3] is the first entrant row, and it must name that entrant.
  EXPECT_NE(lines[3].find(std::string(NameOf(BuildOddsField().Entrants[best].Record))),
            std::string::npos)
      << lines[3];
  bool wildcard = false;
  for (const std::string& line : lines) {
    if (line.find("Wildcard Tech") != std::string::npos) {
      wildcard = true;
      // A decided entrant shows 100.00 and its slot, marked as not a team of the field.
      EXPECT_NE(line.find("100.00"), std::string::npos) << line;
      EXPECT_NE(line.find("Last32 10 (not a team of the field)"), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(wildcard);
}

TEST_F(OddsCommandTest, WithoutABracketFileTheFieldIsEmptyAsForTheRun) {
  const TToolResult result = RunOdds("--format csv");
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::vector<std::string> lines = Lines(result.Out);
  // With no bracket file the tool still reports 64 entrants, one line each after the header.
  ASSERT_EQ(lines.size(), 65u);
  // An empty entrant has a blank name and rank 0, and every game is even. Its reach halves each
  // round: 0.5 at rd2 down to 0.5^6 = 0.015625 at rd7.
  EXPECT_EQ(lines[1], ",South,0,1,0.5,0.25,0.125,0.0625,0.03125,0.015625,record");
}

struct TExitCase {
  const char* What;
  TTeam Record;  // put into Teams slot 5 of the sample field
  const char* Args;
  int ExitCode;
  const char* ErrPart;
};

// Failure messages name a case by its What text instead of its raw bytes.
void PrintTo(const TExitCase& c, std::ostream* os) { *os << c.What; }

class OddsCommandExit : public testing::TempFolderTest,
                        public ::testing::WithParamInterface<TExitCase> {};

// Slot 5 of the sample field gets the case's record and is saved without being read back, so the
// tool meets the record exactly as the file holds it.
TEST_P(OddsCommandExit, StatusAndMessage) {
  const TExitCase& c = GetParam();
  testing::LoadSampleField();
  Teams[5] = c.Record;
  bool ok = false;
  SaveBracket("brackets", ok);
  ASSERT_TRUE(ok);
  const TToolResult result = RunOdds(c.Args);
  EXPECT_EQ(result.ExitCode, c.ExitCode);
  EXPECT_NE(result.Err.find(c.ErrPart), std::string::npos) << result.Err;
  // A failing run prints nothing on standard output. A run that succeeds is checked only for its
  // stderr part, and the empty part matches anything.
  if (c.ExitCode != 0) {
    EXPECT_EQ(result.Out, "");
  }
}

// kSample5 is the slot-5 record for cases that only test their arguments.
const TTeam kSample5 = testing::MakeTeam("Lakemont", 5, 27, 5);

// The last two cases share the Hopeless record. Its exact odds succeed with status 0, while its
// simulation is refused with status 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddsCommandExit,
    ::testing::Values(
        TExitCase{"a named file that is missing", kSample5, "--bracket missing.txt", 1,
                  "cannot open the bracket file missing.txt"},
        TExitCase{"--state without --sims", kSample5, "--state 5", 1, "--state requires --sims"},
        // Wins + Losses + 2 wraps to 0: the one record without a chance a file can
        // hold (a short name, so that the line keeps its 30 characters).
        TExitCase{"a record without a chance", testing::MakeTeam("Bust", 5, 2147483647, 2147483647),
                  "", 2,
                  "Teams slot 5 \"Bust\" (rank 5, 2147483647 wins, 2147483647 losses) has no "
                  "chance: Floating point division by zero"},
        TExitCase{"too extreme to simulate", testing::MakeTeam("Hopeless", 10000000, 0, 1000000),
                  "--sims 100 --state 1", 2, "too extreme to simulate"},
        TExitCase{"the exact odds of that field",
                  testing::MakeTeam("Hopeless", 10000000, 0, 1000000), "", 0, ""}));

TEST(ProgressMeter, DrawsOnATerminalAfterASecondAtMostTenTimesASecondAndClears) {
  // ProgressText(done, total, seconds): 250 of 1000 in 2 s is 25% at 125 per second, which shows
  // as 0.0 M/s, and 750 left at that rate takes 6 s. 3M of 12M in 1 s is 3.0 M/s, and 9M left at
  // that rate takes 3 s.
  EXPECT_EQ(sim_tool::ProgressText(250, 1000, 2.0), "25% 0.0 M tournaments/s, 6 s left");
  EXPECT_EQ(sim_tool::ProgressText(3000000, 12000000, 1.0), "25% 3.0 M tournaments/s, 3 s left");

  using TClock = sim_tool::TProgressMeter::TClock;
  const TClock::time_point start = TClock::now();
  std::ostringstream off;
  {
    // With its last argument false the meter writes nothing, even 5 s in, and destroying it writes
    // nothing either.
    sim_tool::TProgressMeter meter(off, 100, false);
    meter.Update(50, start + std::chrono::seconds(5));
  }
  EXPECT_EQ(off.str(), "");

  std::ostringstream err;
  sim_tool::TProgressMeter meter(err, 12000000, true);
  meter.Update(1000000, start + std::chrono::milliseconds(500));  // before a second: nothing
  EXPECT_EQ(err.str(), "");
  // 1.5 s in, the first draw starts with '\r' so that each redraw overwrites the line.
  meter.Update(3000000, start + std::chrono::milliseconds(1500));
  const std::string first = err.str();
  EXPECT_EQ(first.substr(0, 5), "\r25% ");
  meter.Update(3100000, start + std::chrono::milliseconds(1550));  // too soon to redraw
  EXPECT_EQ(err.str(), first);
  // This update comes 200 ms after the first draw. That is past the 100 ms minimum that ten draws
  // a second allow, so the line is redrawn.
  meter.Update(6000000, start + std::chrono::milliseconds(1700));
  EXPECT_NE(err.str(), first);
  meter.Clear();
  const std::string all = err.str();
  // Clear overwrites the last text with spaces and ends on '\r'.
  EXPECT_EQ(all.back(), '\r');
  // In the text after the second-to-last '\r', the first non-space is the final '\r', so the
  // cleared line is all spaces.
  EXPECT_EQ(all.substr(all.rfind('\r', all.size() - 2) + 1).find_first_not_of(' '),
            all.size() - all.rfind('\r', all.size() - 2) - 2);
}

// The program itself lists the command (its table is main.cpp's, not the
// tests').
TEST_F(OddsCommandTest, TheProgramRunsIt) {
  WriteField(false);
  // The path is single-quoted for the shell, so spaces in the build path still work.
  FILE* pipe = popen("'" QUINTREL_SIM_PATH "' odds --sims 2000 --state 7 --format csv", "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  // This reads until fread returns 0 at the end of the pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // WIFEXITED rules out death by a signal before the exit status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Lines(out).size(), 65u);
  // The in-process run with the same state must match the program's output byte for byte.
  EXPECT_EQ(RunOdds("--sims 2000 --state 7 --format csv").Out, out);
}

}  // namespace
}  // namespace quintrel
