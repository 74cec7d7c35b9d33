// The bracket check: a file with one line of each kind, checked line by line
// against the findings expected for it; the records it reports are the ones
// the Run's reload stores; the game risks over records no file can hold.
#include "check/bracket_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "check/game_risks.h"
#include "data/error.h"
#include "data/tables.h"
#include "sim/tournament.h"
#include "sim_test_support.h"
#include "storage/bracket_file.h"
#include "test_support.h"

namespace quintrel {
namespace {

using K = TFindingKind;
using testing::MakeTeam;

// One physical line of the test file and the kinds found on it, in order.
struct TLine {
  std::string Text;
  std::vector<K> Kinds;
};

std::string Filler(int slot) {
  return "T" + std::to_string(slot) + "," + std::to_string(slot % 16 + 1) + ",20,3,";
}

// The file: Teams with the special lines among fillers, Last32 and Last16 with
// decided and undecided results, two lines past position 112, a Ctrl-Z.
std::vector<TLine> KindsFile() {
  std::vector<TLine> lines = {
      {"Alpha,1,20,3,", {K::Accepted}},                                             // 1: Teams 1
      {";separator", {K::LeadingMark}},                                             // 2
      {"Beta,16,18,14,", {K::Accepted}},                                            // 3: Teams 2
      {" Gamma,1,2,3,", {K::LeadingMark}},                                          // 4
      {"No number here", {K::NoNumber}},                                            // 5
      {"abc", {K::TooShort}},                                                       // 6
      {"VeryLongNameThatIsCutHere,2,20,3,", {K::Accepted, K::NameCut}},             // 7: Teams 3
      {"Big,3,99999999999,3,", {K::Accepted, K::NumberCut, K::OutsideEntryRange}},  // 8: Teams 4
      {"Caf\xC3\xA9,17,0,40,", {K::Accepted, K::OutsideEntryRange, K::LooksLikeUtf8}},  // 9: 5
      {"Alpha,4,20,3,", {K::Accepted, K::DuplicateName}},  // 10: Teams 6
      // N = W + L + 2 wraps to 0: a zero divisor in round 1.
      {"Broken,3,2147483647,2147483647,", {K::Accepted, K::OutsideEntryRange, K::NoChance}},  // 11
      {Filler(8), {K::Accepted}},  // 12: Teams 8
      // Two records whose chances succeed on a few draws in 2^32 meet in round 1;
      // the first has no chance once its Wins are raised (round 2).
      {"Endless A,2147483647,2147483647,2147483646,",
       {K::Accepted, K::OutsideEntryRange, K::SlowGame, K::NoChance}},  // 13: Teams 9
      // Its N wraps to 0 once its Wins were raised twice (round 3).
      {"Endless B,1,2147483647,2147483645,", {K::Accepted, K::OutsideEntryRange, K::NoChance}},
      {"", {K::TooShort}},  // 15
  };
  // Teams 11: the losses have no comma after them.
  lines.push_back({"No comma,12,20,3", {K::Accepted, K::NumberDropped}});  // 16
  for (int slot = 12; slot <= 64; ++slot) lines.push_back({Filler(slot), {K::Accepted}});
  // Last32 (positions 65-96).
  lines.push_back({"Alpha,1,21,3,", {K::Accepted}});                     // slot 1: Teams 1 won
  lines.push_back({"Nobody,4,21,3,", {K::Accepted, K::UnknownWinner}});  // slot 2: Teams 3 or 4
  lines.push_back({"Alpha,0,21,3,", {K::Accepted, K::HiddenResult}});    // slot 3: Teams 6 won
  for (int slot = 4; slot <= 32; ++slot) {
    if (slot == 6) {  // Teams 11 or 12, whose name it misspells
      lines.push_back({"t 12,5,21,3,", {K::Accepted, K::UnknownWinner}});
      continue;
    }
    lines.push_back({",0,0,0,", {K::Accepted}});
  }
  // Last16 (positions 97-112): slot 1 from decided Last32 slots 1 and 2, so
  // "Nobody" can reach it; Teams 2 ("Beta") cannot reach slot 2.
  lines.push_back({"Nobody,4,22,3,", {K::Accepted}});
  lines.push_back({"Beta,16,19,14,", {K::Accepted, K::UnknownWinner}});
  for (int slot = 3; slot <= 16; ++slot) lines.push_back({",0,0,0,", {K::Accepted}});
  lines.push_back({"Extra,1,1,1,", {K::PastLastPosition}});  // reported with the next
  lines.push_back({"Extra too,1,1,1,", {}});
  lines.push_back(
      {"\x1A"
       "after the mark,1,2,3,",
       {K::EndOfFileMark}});
  return lines;
}

std::string FileText(const std::vector<TLine>& lines) {
  std::string text;
  for (const TLine& line : lines) text += line.Text + "\r\n";
  return text;
}

std::map<std::int64_t, std::vector<const TFinding*>> ByLine(const TBracketCheck& check) {
  std::map<std::int64_t, std::vector<const TFinding*>> by_line;
  for (const TFinding& finding : check.Findings) by_line[finding.Line].push_back(&finding);
  return by_line;
}

const TFinding* FindingOf(const TBracketCheck& check, std::int64_t line, K kind) {
  for (const TFinding& finding : check.Findings) {
    if (finding.Line == line && finding.Kind == kind) return &finding;
  }
  return nullptr;
}

class BracketCheckTest : public testing::TempFolderTest {};

TEST_F(BracketCheckTest, EveryLineGetsTheFindingsOfItsKind) {
  const std::vector<TLine> lines = KindsFile();
  testing::WriteFile("kinds.txt", FileText(lines));
  const TBracketCheck check = CheckBracketFile("kinds.txt");
  ASSERT_TRUE(check.Opened);

  const auto by_line = ByLine(check);
  int warnings = 0;
  int errors = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const K kind : lines[i].Kinds) {
      warnings += SeverityOf(kind) == TSeverity::Warning ? 1 : 0;
      errors += SeverityOf(kind) == TSeverity::Error ? 1 : 0;
    }
    const auto line = static_cast<std::int64_t>(i + 1);
    std::vector<K> found;
    if (by_line.contains(line)) {
      for (const TFinding* finding : by_line.at(line)) found.push_back(finding->Kind);
    }
    EXPECT_EQ(found, lines[i].Kinds) << "line " << line << ": " << lines[i].Text;
  }
  EXPECT_FALSE(by_line.contains(0));  // 64 team lines: nothing about the whole file
  EXPECT_EQ(check.LinesRead, static_cast<std::int64_t>(lines.size()));
  EXPECT_EQ(check.AcceptedLines, 112);
  EXPECT_EQ(check.SkippedLines, static_cast<int>(lines.size()) - 112);
  EXPECT_EQ(check.Errors, errors);
  EXPECT_EQ(check.Warnings, warnings);
  EXPECT_EQ(errors, 4);
}

TEST_F(BracketCheckTest, FindingsSayWhatAndWhere) {
  testing::WriteFile("kinds.txt", FileText(KindsFile()));
  const TBracketCheck check = CheckBracketFile("kinds.txt");
  const std::int64_t past = 15 + 54 + 32 + 16 + 1;  // the first line after position 112
  struct TRow {
    std::int64_t Line;
    K Kind;
    std::string Message;
  };
  const TRow rows[] = {
      {1, K::Accepted,
       "position 1: Teams slot 1 (South): \"Alpha\" rank 1, wins 20, losses 3; meets \"Beta\" "
       "(line 3) in round 1, a game decided already (Last32 slot 1)"},
      {7, K::NameCut, "the name has more than 18 characters; kept as \"VeryLongNameThatIs\""},
      {8, K::OutsideEntryRange,
       "outside what the window's entry accepts: wins 2147483647 (1 to 39)"},
      {9, K::OutsideEntryRange,
       "outside what the window's entry accepts: rank 17 (1 to 16), wins 0 (1 to 39), losses 40 "
       "(0 to 39)"},
      {9, K::LooksLikeUtf8,
       "the name looks like UTF-8 text for \"Caf\xE9\"; the file is read as Windows-1252, where "
       "it is \"Caf\xC3\xA9\""},
      {10, K::DuplicateName, "\"Alpha\" is also the name of Teams slot 1 (line 1)"},
      {16, K::NumberDropped,
       "the line ends in a number, 3, that is not read (a number counts only when another "
       "character follows it): losses is 0; end the line with a comma"},
      {11, K::NoChance,
       "\"Broken\" has no chance in round 1 (rank 3, wins 2147483647, losses 2147483647): the Run "
       "would stop with \"Floating point division by zero\""},
      {13, K::NoChance,
       "\"Endless A\" has no chance in round 2 (rank 2147483647, wins -2147483648 after the raises "
       "for the rounds won, losses 2147483646): the Run would stop with \"Floating point division "
       "by zero\""},
      {71, K::UnknownWinner,
       "decided for \"Nobody\", who is none of the teams that can reach Last32 slot 2: "
       "\"VeryLongNameThatIs\", \"Big\""},
      {72, K::HiddenResult,
       "decided with rank 0: the Run takes it as decided, but the window shows no name in this "
       "slot"},
      {73, K::Accepted,
       "position 68: Last32 slot 4 (South): an empty record; not decided (wins 0): the Run plays "
       "this slot's game"},
      {75, K::UnknownWinner,
       "decided for \"t 12\", who is none of the teams that can reach Last32 slot 6: \"No "
       "comma\", \"T12\"; it differs from \"T12\" only in case, spaces or punctuation"},
      {103, K::UnknownWinner,
       "decided for \"Beta\", who is none of the teams that can reach Last16 slot 2: \"Alpha\", "
       "\"Broken\", \"T8\""},
      {past, K::PastLastPosition,
       "skipped, with the 1 line after it: comes after the 112th accepted line"},
      {past + 2, K::EndOfFileMark, "Ctrl-Z: the file ends here; nothing after it is read"},
  };
  for (const TRow& row : rows) {
    const TFinding* finding = FindingOf(check, row.Line, row.Kind);
    ASSERT_NE(finding, nullptr) << "line " << row.Line << ": " << FindingId(row.Kind);
    EXPECT_EQ(finding->Message, row.Message) << "line " << row.Line;
  }
  const TFinding* slow = FindingOf(check, 13, K::SlowGame);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->Message.rfind("\"Endless A\" and \"Endless B\" (line 14) can meet in round 1 in "
                                "a game whose trials decide it with a chance of ",
                                0),
            0u)
      << slow->Message;
}

// The check reads with the Run's reader: every accepted line's record is
// what the reload stores at its position, and the tables are left as found.
TEST_F(BracketCheckTest, ReportsTheRecordsTheReloadStoresAndLeavesTheTables) {
  testing::WriteFile("kinds.txt", FileText(KindsFile()));
  testing::FillField();
  Last8[3] = MakeTeam("Standing", 1, 2, 3);
  CurrentTeam = MakeTeam("In transit", 4, 5, 6);
  const TTablesSnapshot before = CaptureTables();
  const TTeam current_before = CurrentTeam;

  const TBracketCheck check = CheckBracketFile("kinds.txt");
  EXPECT_TRUE(CaptureTables() == before);
  EXPECT_EQ(std::memcmp(&CurrentTeam, &current_before, sizeof(TTeam)), 0);

  bool ok = false;
  LoadBracketFrom("kinds.txt", ok);
  ASSERT_TRUE(ok);
  int accepted = 0;
  for (const TFinding& finding : check.Findings) {
    if (finding.Kind != K::Accepted) continue;
    ++accepted;
    const TBracketSlot at = *BracketSlot(finding.Position);
    EXPECT_EQ(at.Table, finding.Table);
    EXPECT_EQ(at.Slot, finding.Slot);
    EXPECT_EQ(std::memcmp(BracketRecord(finding.Position), &finding.Record, sizeof(TTeam)), 0)
        << finding.Position;
  }
  EXPECT_EQ(accepted, 112);

  const TFinding* team = FindingOf(check, 14, K::Accepted);  // Teams slot 10
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->Region, 1);
  EXPECT_EQ(team->OpponentSlot, 9);
  EXPECT_EQ(team->OpponentLine, 13);
  const TFinding* result = FindingOf(check, 103, K::Accepted);  // Last16 slot 2
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Table, TTableId::Last16);
  EXPECT_EQ(result->Slot, 2);
  EXPECT_TRUE(result->Decided);
}

// Lines skipped one after another for the same reason share one note, so
// that a flood of empty lines costs no memory per line.
TEST_F(BracketCheckTest, ConsecutiveLinesSkippedAlikeShareOneNote) {
  testing::WriteFile("runs.txt", "\r\n\r\n\r\nOne,1,20,3,\r\n;a\r\n;b\r\n\r\n;c\r\n");
  const TBracketCheck check = CheckBracketFile("runs.txt");
  std::vector<std::pair<std::int64_t, std::string>> notes;
  for (const TFinding& finding : check.Findings) {
    if (SeverityOf(finding.Kind) == TSeverity::Note && finding.Kind != K::Accepted) {
      notes.emplace_back(finding.Line, finding.Message);
    }
  }
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {1, "skipped, with the 2 lines after it: fewer than 5 characters"},
      {5, "skipped, with the 1 line after it: begins with \";\" or a space"},
      {7, "skipped: fewer than 5 characters"},
      {8, "skipped: begins with \";\" or a space"},
  };
  EXPECT_EQ(notes, expected);
  EXPECT_EQ(check.LinesRead, 8);
  EXPECT_EQ(check.SkippedLines, 7);
}

// Lines end at CR or CR LF; a lone LF belongs to the line.
TEST_F(BracketCheckTest, CountsLinesAsTheReaderDoes) {
  testing::WriteFile("ends.txt", "One,1,20,3,\rTwo,2,20,3,\nTwo more,2,20,3,\r\nThree,3,20,3,");
  const TBracketCheck check = CheckBracketFile("ends.txt");
  std::vector<std::pair<std::int64_t, int>> accepted;
  for (const TFinding& finding : check.Findings) {
    if (finding.Kind == K::Accepted) accepted.emplace_back(finding.Line, finding.Position);
  }
  EXPECT_EQ(accepted, (std::vector<std::pair<std::int64_t, int>>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(check.LinesRead, 3);
}

TEST_F(BracketCheckTest, FewerThan64TeamLinesAreAFindingOfTheWholeFile) {
  struct TRow {
    int TeamLines;
    const char* Message;  // nullptr: no finding
  };
  const TRow rows[] = {
      {0, "no team line: all 64 teams play as empty records"},
      {40, "only 40 team lines: Teams slots 41 to 64 play as empty records"},
      {63, "only 63 team lines: Teams slots 64 to 64 play as empty records"},
      {64, nullptr},
  };
  for (const TRow& row : rows) {
    std::string text = ";a field being written\r\n";
    for (int slot = 1; slot <= row.TeamLines; ++slot) text += Filler(slot) + "\r\n";
    testing::WriteFile("part.txt", text);
    const TBracketCheck check = CheckBracketFile("part.txt");
    const TFinding* whole = FindingOf(check, 0, K::MissingTeams);
    if (row.Message == nullptr) {
      EXPECT_EQ(whole, nullptr) << row.TeamLines;
      continue;
    }
    ASSERT_NE(whole, nullptr) << row.TeamLines;
    EXPECT_EQ(whole->Message, row.Message);
    EXPECT_EQ(&check.Findings.back(), whole);  // the whole file's findings come last
    EXPECT_EQ(check.Warnings, 1);
  }
}

TEST_F(BracketCheckTest, AFileThatCannotBeOpenedIsSaidSo) {
  const TBracketCheck check = CheckBracketFile("missing.txt");
  EXPECT_FALSE(check.Opened);
  EXPECT_TRUE(check.Findings.empty());
}

TEST_F(BracketCheckTest, AReadErrorRaisesAndLeavesTheTables) {
  testing::WriteFile("kinds.txt", FileText(KindsFile()));
  testing::FillField();
  const TTablesSnapshot before = CaptureTables();
  testing::FailingFileApi failing(testing::FailingFileApi::Op::Read, 1, EIO);
  const TScopedFileApi installed(failing);
  EXPECT_THROW(CheckBracketFile("kinds.txt"), TError);
  EXPECT_TRUE(CaptureTables() == before);
}

// Records that no bracket file can hold (a roster's negative numbers), put
// straight into the tables the risks are judged on.
TEST(GameRisksTest, JudgesEveryGameWithTheRecordsThatCanReachIt) {
  const TTeam sure_a = MakeTeam("Sure A", -1, 2147483647, -2);  // both chances are 1
  const TTeam sure_b = MakeTeam("Sure B", -1, 164259, -2);
  struct TCase {
    const char* What;
    std::vector<std::pair<int, TTeam>> Teams;  // slot, record; the rest a plain field
    std::vector<std::pair<int, TTeam>> Last32;
    std::vector<std::pair<K, std::int64_t>> Expected;  // kind, line (= slot here)
  };
  const TCase cases[] = {
      {"a game that can never end in round 1",
       {{1, sure_a}, {2, sure_b}},
       {},
       {{K::EndlessGame, 1}}},
      {"the same pair meets in round 2 only",
       {{1, sure_a}, {3, sure_b}},
       {},
       {{K::EndlessGame, 1}}},
      {"not when round 1 is decided for the other team",
       {{1, sure_a}, {3, sure_b}},
       {{1, MakeTeam("T02", 2, 21, 3)}},
       {}},
      // Wins -31 make Wins + 31 zero: Rank / 0. Raised once, it is -30.
      {"no chance in round 1", {{5, MakeTeam("Zero", 4, -31, 3)}}, {}, {{K::NoChance, 5}}},
      {"no chance from round 2, after the raise",
       {{5, MakeTeam("Later", 4, -32, 3)}},
       {},
       {{K::NoChance, 5}}},
      {"a decided result with no chance plays on",
       {},
       {{3, MakeTeam("Decided", 4, -31, 3)}},
       {{K::NoChance, 67}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    testing::ZeroAllTables();
    testing::FillField();
    for (const auto& [slot, record] : c.Teams) Teams[slot] = record;
    for (const auto& [slot, record] : c.Last32) Last32[slot] = record;
    TPositionLines lines{};
    for (int position = 1; position <= kBracketPositions; ++position) {
      lines[static_cast<std::size_t>(position - 1)] = position;
    }
    std::vector<std::pair<K, std::int64_t>> found;
    for (const TFinding& finding : FindGameRisks(BuildOddsField(), lines)) {
      found.emplace_back(finding.Kind, finding.Line);
    }
    EXPECT_EQ(found, c.Expected);
  }
}

}  // namespace
}  // namespace quintrel
