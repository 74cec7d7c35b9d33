/*
 * Checks the bracket text format at three levels: ParseBracketLine and FormatTeamLine alone
 * against case tables, then LoadBracket and SaveBracket on brackets.txt in a temporary folder.
 * Loading and saving work on global state shared by every test: the tables Teams, Last32, Last16
 * and Last8, CurrentTeam and LineText. Each test therefore fills or zeroes the tables first and
 * reads its results straight from them. Failure cases install a FailingFileApi through
 * TScopedFileApi so that one chosen read or close fails with a given errno.
 */
#include "storage/bracket_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/error.h"
#include "data/tables.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::FailingFileApi;
using testing::ReadFile;
using testing::TempFolderTest;
using testing::WriteFile;

// The cases fix the parse rules. The name is the text before the first comma, cut to 18
// characters. A line is refused when it starts with a space or ';' or is as short as "A,1,". After
// the name, runs of digits separated by any other character fill rank, wins and losses in that
// order; a minus sign is only a separator and a run saturates at 2147483647. So "1.5,30,4," gives
// 1, 5 and 30, and a last run with nothing after it is dropped.
TEST(ParseBracketLineTest, Lines) {
  const struct {
    const char* line;
    bool valid;
    const char* name;
    std::int32_t rank, wins, losses;
  } cases[] = {
      {"Northfield,1,30,4,", true, "Northfield", 1, 30, 4},
      {"Northfield,1,30,4", true, "Northfield", 1, 30, 0},  // last run has nothing after it
      {"Northfield,1 30 4,", true, "Northfield", 1, 30, 4},
      {"Northfield,1,,30,4,", true, "Northfield", 1, 30, 4},
      {"Northfield,-3,30,4,", true, "Northfield", 3, 30, 4},
      {"Northfield,1.5,30,4,", true, "Northfield", 1, 5, 30},
      {"Northfield,7,", true, "Northfield", 7, 0, 0},
      {",1,2,3,", true, "", 1, 2, 3},
      // A line without a number is not accepted; its name part is scanned all the same.
      {"Northfield", false, "Northfield", 0, 0, 0},
      {"Northfield,,,", false, "Northfield", 0, 0, 0},
      {"A,1,", false, "", 0, 0, 0},
      {";Northfield,1,30,4,", false, "", 0, 0, 0},
      {" Northfield,1,30,4,", false, "", 0, 0, 0},
      {"\tTab,1,2,3,", true, "\tTab", 1, 2, 3},      // only a space or ";" first is refused
      {"Team 42,1,2,3,", true, "Team 42", 1, 2, 3},  // digits in the name part are name
      {"Northfield Polytechnic,1,2,3,", true, "Northfield Polytec", 1, 2, 3},
      {"Lake,1,2,3,99,", true, "Lake", 1, 2, 3},  // scanning stops after Losses
      {"Lake,1\n2\n3\n", true, "Lake", 1, 2, 3},  // an LF is a separator like any other
      {"Big,99999999999,1,2,", true, "Big", 2147483647, 1, 2},  // saturates
      {"Big,2147483648,1,2,", true, "Big", 2147483647, 1, 2},
      {"Big,2147483647,1,2,", true, "Big", 2147483647, 1, 2},
  };
  for (const auto& c : cases) {
    // Each output starts at a value no case expects, so a field the call leaves unwritten shows
    // up; "Northfield,7," must still set wins and losses to 0.
    std::int32_t rank = -1, wins = -1, losses = -1;
    std::string name = "junk";
    bool valid = !c.valid;
    ParseBracketLine(rank, wins, losses, c.line, name, valid);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(valid, c.valid);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(rank, c.rank);
    EXPECT_EQ(wins, c.wins);
    EXPECT_EQ(losses, c.losses);
  }
}

// The fields are written with a comma after each and signs kept. In the last case 21 characters
// come before the wins, so only 9 of its 10 digits fit in 30.
TEST(FormatTeamLineTest, Lines) {
  const struct {
    const char* name;
    std::int32_t rank, wins, losses;
    const char* line;
  } cases[] = {
      {"Northfield", 1, 30, 4, "Northfield,1,30,4,"},
      {"Lakeside", 16, 18, 14, "Lakeside,16,18,14,"},
      {"", 0, 0, 0, ",0,0,0,"},
      {"Neg", -3, 0, -12, "Neg,-3,0,-12,"},
      // Cut to 30 characters: the last number loses its digits and comma.
      {"Northfield Polytec", 1, 2147483647, 5, "Northfield Polytec,1,214748364"},
  };
  for (const auto& c : cases) {
    ClearTeam();
    SetName(CurrentTeam, c.name);
    CurrentTeam.Rank = c.rank;
    CurrentTeam.Wins = c.wins;
    CurrentTeam.Losses = c.losses;
    FormatTeamLine();
    EXPECT_EQ(LineText.View(), c.line);
  }
}

class BracketFileTest : public TempFolderTest {
 protected:
  // Puts name "Old" and the given rank in every slot of every table, so a test can tell which
  // slots a load cleared, overwrote or left alone.
  static void FillEveryTable(std::int32_t rank) {
    for (TTableId table : kAllTables) {
      for (TTeam& record : TableRecords(table)) {
        std::memset(&record, 0, sizeof record);
        SetName(record, "Old");
        record.Rank = rank;
      }
    }
  }
  static bool AllZero(TTableId table) {
    for (const TTeam& record : TableRecords(table)) {
      if (!IsZeroRecord(record)) return false;
    }
    return true;
  }
  // Each rank is i % 16 + 1, never 0 (i = 15 gives 16, i = 16 gives 1), so a nonzero Rank marks a
  // stored line.
  static std::string Lines(int count, const char* end) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
      text += "Team" + std::to_string(i) + "," + std::to_string(i % 16 + 1) + ",20,10," + end;
    }
    return text;
  }
};

TEST_F(BracketFileTest, MissingFileChangesNothing) {
  FillEveryTable(5);
  bool ok = true;
  LoadBracket(ok);
  EXPECT_FALSE(ok);
  for (TTableId table : kAllTables) {
    for (const TTeam& record : TableRecords(table)) EXPECT_EQ(record.Rank, 5);
  }
}

TEST_F(BracketFileTest, EmptyFileOrLeadingCtrlZZeroesEveryTable) {
  // An empty file and one starting with Ctrl-Z both count as read, and every table, Last8
  // included, ends up zeroed although nothing was stored.
  for (const std::string& content : {std::string(), std::string("\x1A") + Lines(3, "\r\n")}) {
    FillEveryTable(5);
    WriteFile("brackets.txt", content);
    bool ok = false;
    LoadBracket(ok);
    EXPECT_TRUE(ok);
    for (TTableId table : kAllTables) EXPECT_TRUE(AllZero(table)) << TableName(table);
  }
}

// A CR ends a line and an LF straight after it belongs to that end. An LF alone ends nothing, so
// five LF-ended lines are one record. Ctrl-Z ends the file after the line it cuts. Blank and ';'
// lines take no position.
TEST_F(BracketFileTest, LineEnds) {
  const struct {
    const char* what;
    std::string content;
    int records;
  } cases[] = {
      {"CR LF", Lines(5, "\r\n"), 5},
      {"CR alone", Lines(5, "\r"), 5},
      {"mixed, last line without end", Lines(2, "\r") + Lines(2, "\r\n") + "Last,1,2,3,", 5},
      {"LF alone: one single line", Lines(5, "\n"), 1},
      {"Ctrl-Z ends the file; the line before it counts",
       Lines(3, "\r\n") + "Cut,1,2,3,\x1A" + Lines(3, "\r\n"), 4},
      {"blank lines and separators take no position", ";\r\n\r\n" + Lines(2, "\r\n\r\n"), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ZeroAllTables();
    WriteFile("brackets.txt", c.content);
    bool ok = false;
    LoadBracket(ok);
    ASSERT_TRUE(ok);
    int filled = 0;
    for (int k = 1; k <= 64; ++k) filled += Teams[k].Rank != 0;
    EXPECT_EQ(filled, c.records);
  }
}

// The whole file is one line: the name stops at the first comma and only 1, 30 and 4 are kept, so
// nothing reaches Teams[2].
TEST_F(BracketFileTest, LfOnlyFileKeepsItsFirstRecordWithLfAsSeparator) {
  WriteFile("brackets.txt", "Northfield,1,30,4,\nLakeside,16,18,14,\n");
  bool ok = false;
  LoadBracket(ok);
  EXPECT_EQ(NameOf(Teams[1]), "Northfield");
  EXPECT_EQ(Teams[1].Losses, 4);
  EXPECT_TRUE(IsZeroRecord(Teams[2]));
}

TEST_F(BracketFileTest, ReadingStopsAfterPosition112) {
  WriteFile("brackets.txt", Lines(130, "\r\n"));
  bool ok = false;
  LoadBracket(ok);
  EXPECT_EQ(NameOf(Teams[1]), "Team1");
  EXPECT_EQ(NameOf(Last32[1]), "Team65");
  EXPECT_EQ(NameOf(Last16[16]), "Team112");
  EXPECT_EQ(NameOf(CurrentTeam), "Team112");
  EXPECT_TRUE(AllZero(TTableId::Last8));
}

// Both records must equal a zeroed record with only name and rank set, so the 0x77 bytes are
// cleared before the line is parsed in.
TEST_F(BracketFileTest, StoredRecordIsZeroWhereTheLineSetNothing) {
  std::memset(&CurrentTeam, 0x77, sizeof CurrentTeam);
  WriteFile("brackets.txt", "Ab,7,\r\n");
  bool ok = false;
  LoadBracket(ok);
  TTeam expected{};
  SetName(expected, "Ab");
  expected.Rank = 7;
  EXPECT_EQ(std::memcmp(&Teams[1], &expected, sizeof expected), 0);
  EXPECT_EQ(std::memcmp(&CurrentTeam, &expected, sizeof expected), 0);
}

// Fills the four written tables with distinct plausible records.
void FillWrittenTables() {
  // n counts 1 to 120 across the tables in file order: n = 1 gives "Team 1,2,1,7," and n = 120
  // gives "Team 120,9,0,0,".
  int n = 0;
  for (TTableId table : {TTableId::Teams, TTableId::Last32, TTableId::Last16, TTableId::Last8}) {
    for (TTeam& record : TableRecords(table)) {
      ++n;
      std::memset(&record, 0, sizeof record);
      SetName(record, "Team " + std::to_string(n));
      record.Rank = n % 16 + 1;
      record.Wins = n % 40;
      record.Losses = (n * 7) % 40;
    }
  }
}

// The 120 records are written with a ';' line after Teams, Last32 and Last16, at indexes 64, 97
// and 114, which makes 123 lines. On reading back the ';' lines take no position, so the 112
// positions end with Last16 and the eight Last8 lines are not stored.
TEST_F(BracketFileTest, SaveWrites123LinesAndReadsBackExactly) {
  FillWrittenTables();
  Teams[5] = TTeam{};  // an empty slot travels as ",0,0,0,"
  const TTable<64> teams = Teams;
  const TTable<32> last32 = Last32;
  const TTable<16> last16 = Last16;
  const TTeam last8_8 = Last8[8];
  bool ok = false;
  SaveBracket("brackets", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(std::memcmp(&CurrentTeam, &last8_8, sizeof last8_8), 0);
  EXPECT_EQ(LineText.View(), "Team 120,9,0,0,");

  const std::string text = ReadFile("brackets.txt");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 123u);
  EXPECT_EQ(lines[0], "Team 1,2,1,7,");
  EXPECT_EQ(lines[4], ",0,0,0,");
  EXPECT_EQ(lines[64], ";");
  EXPECT_EQ(lines[97], ";");
  EXPECT_EQ(lines[114], ";");
  EXPECT_EQ(lines[122], "Team 120,9,0,0,");

  testing::ZeroAllTables();
  // A nonzero Last8 record shows that loading clears Last8 although no line reaches it.
  Last8[1].Rank = 9;
  LoadBracket(ok);
  EXPECT_EQ(std::memcmp(&teams, &Teams, sizeof Teams), 0);
  EXPECT_EQ(std::memcmp(&last32, &Last32, sizeof Last32), 0);
  EXPECT_EQ(std::memcmp(&last16, &Last16, sizeof Last16), 0);
  EXPECT_TRUE(AllZero(TTableId::Last8));
}

// The line "Smith, Jones 2,2,1,7," splits at its first comma, so its runs read 2, 2 and 1. The
// refused ';' line pulls Team 3 into Teams[2] and shifts each later record back one position.
TEST_F(BracketFileTest, NamesThatDoNotSurviveTheRoundTrip) {
  FillWrittenTables();
  SetName(Teams[1], "Smith, Jones 2");  // comma: the rest is read as numbers
  SetName(Teams[2], ";Semi");           // refused on reading: every later line shifts
  Teams[3].Rank = -4;                   // read back as its magnitude
  const TTeam last8_1 = Last8[1];
  bool ok = false;
  SaveBracket("brackets", ok);
  testing::ZeroAllTables();
  LoadBracket(ok);
  EXPECT_EQ(NameOf(Teams[1]), "Smith");
  EXPECT_EQ(Teams[1].Rank, 2);  // the "2" of the name
  EXPECT_EQ(NameOf(Teams[2]), "Team 3");
  EXPECT_EQ(Teams[2].Rank, 4);
  EXPECT_EQ(NameOf(Last16[16]), NameOf(last8_1));  // the first Last8 line lands here
}

// The stem keeps its first 18 characters and gets ".txt"; nothing else is created.
TEST_F(BracketFileTest, StemIsCutTo18Characters) {
  bool ok = false;
  SaveBracket("abcdefghijklmnopqrstuvwxyz", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"abcdefghijklmnopqr.txt"});
}

// The second read fails after the first delivered ten records. The TError escapes, yet ok is
// already true and those records stay. Teams[11] is zero, not rank 5, because the load zeroed
// every table before reading.
TEST_F(BracketFileTest, ReadFailureKeepsTheLinesStoredBeforeIt) {
  // A long ignored line after ten records pushes the rest past the first read.
  WriteFile("brackets.txt",
            Lines(10, "\r\n") + ";" + std::string(8000, 'x') + "\r\n" + Lines(20, "\r\n"));
  FailingFileApi api(FailingFileApi::Op::Read, 2, EIO);
  TScopedFileApi installed(api);
  FillEveryTable(5);
  bool ok = false;
  try {
    LoadBracket(ok);
    FAIL() << "the read error must escape";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
    EXPECT_EQ(error.Message(), "I/O error 1005");
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(NameOf(Teams[1]), "Team1");
  EXPECT_EQ(NameOf(Teams[10]), "Team10");
  EXPECT_TRUE(IsZeroRecord(Teams[11]));  // not reached before the failing read
  EXPECT_TRUE(AllZero(TTableId::Last8));
}

// The failing close comes after every line was stored, so the records stay in spite of the TError.
TEST_F(BracketFileTest, CloseFailureIsReported) {
  WriteFile("brackets.txt", Lines(3, "\r\n"));
  FailingFileApi api(FailingFileApi::Op::Close, 1, ENOSPC);
  TScopedFileApi installed(api);
  bool ok = false;
  EXPECT_THROW(LoadBracket(ok), TError);
  EXPECT_TRUE(ok);
  EXPECT_EQ(NameOf(Teams[3]), "Team3");
}

}  // namespace
}  // namespace quintrel
