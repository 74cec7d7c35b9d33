#include "pool/entry_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "data/error.h"
#include "odds/exact_odds.h"
#include "pool_fields.h"
#include "test_support.h"

namespace quintrel {
namespace {

struct TEntryFiles : ::testing::Test {
  void SetUp() override {
    field = testing::SampleFieldWithDecidedSlots();
    chances = SlotChances(field, ExactOdds(field));
    best = BestBracket(field, ExpectedPoints(field, chances, TScoring{})).Entry;
    csv = EntryCsv(field, best, chances, TScoring{}, "record");
    size_t start = 0;
    while (start < csv.size()) {
      const size_t end = csv.find('\n', start);
      lines.push_back(csv.substr(start, end - start));
      start = end + 1;
    }
  }

  std::string Joined(const std::vector<std::string>& parts) const {
    std::string text;
    for (const std::string& part : parts) text += part + "\r\n";
    return text;
  }

  // The message ParseEntry raises, or "" when it reads the text.
  std::string ErrorOf(const std::string& text) const {
    try {
      ParseEntry(text, "mine.csv", field);
    } catch (const TError& error) {
      return error.Message();
    }
    return "";
  }

  TOddsField field;
  TSlotChances chances;
  TEntry best;
  std::string csv;
  std::vector<std::string> lines;  // header, then the 63 picks
};

TEST_F(TEntryFiles, TheWrittenCsvReadsBackAsTheSameEntry) {
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0], kEntryCsvHeader);
  EXPECT_EQ(ParseEntry(csv, "best.csv", field), best);
  // Without the header, with CR LF, only three columns, shuffled lines and
  // field positions instead of names: still the same entry.
  std::vector<std::string> short_lines;
  for (size_t i = lines.size() - 1; i >= 1; --i) {
    std::string line = lines[i];
    const size_t third = line.find(',', line.find(',') + 1);
    const size_t fourth = line.find(',', third + 1);
    if (i % 2 == 0) line = line.substr(0, fourth);
    short_lines.push_back(line);
  }
  short_lines[0] = "champion,1,#" + std::to_string(best.At(6, 0) + 1);
  EXPECT_EQ(ParseEntry(Joined(short_lines), "short.csv", field), best);
  // Names and tables as people type them: in other case, spacing and
  // punctuation, a quoted field, a table name spelled apart.
  std::vector<std::string> typed;
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t first = lines[i].find(',');
    const size_t second = lines[i].find(',', first + 1);
    const size_t third = lines[i].find(',', second + 1);
    std::string table = lines[i].substr(0, first);
    if (table == "FinalFour") table = " final four ";
    std::string team;
    for (const char c : lines[i].substr(second + 1, third - second - 1)) {
      if (c == ' ' || c == '"') continue;
      team += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    typed.push_back(table + "," + lines[i].substr(first + 1, second - first - 1) + ",\"" + team +
                    ".\"");
  }
  EXPECT_EQ(ParseEntry(Joined(typed), "typed.csv", field), best);
}

// Each case replaces line `line` (1 the header, 2 Last32 slot 1, ...) with
// `text`, or drops it when text is empty; `expected` is the start of the
// message after "mine.csv:".
TEST_F(TEntryFiles, EveryProblemNamesTheFileTheLineAndWhatIsWrong) {
  // A champion that is neither finalist; a Last8 pick that is none of the
  // Last16 picks under it (slot 1 is played, origins 0..7 under it).
  const int other_champion = testing::OtherChampion(field, best);
  ASSERT_GE(other_champion, 0);
  ASSERT_FALSE(field.IsDecided(3, 0));
  int other_last8 = -1;
  for (int origin = 0; origin < 8 && other_last8 < 0; ++origin) {
    if (CanHold(field, 3, 0, origin) && origin != best.At(2, 0) && origin != best.At(2, 1)) {
      other_last8 = origin;
    }
  }
  ASSERT_TRUE(field.IsDecided(1, 0));  // for "Harbor City", origin 0
  const int last8_line = 2 + PickIndex(3, 0);
  const std::vector<testing::TLineEdit> cases = {
      {3, "Last32,2", "3: expected table,slot,team_name"},
      {3, "Last31,2,X", "3: unknown table \"Last31\""},
      {3, "Last32,33,X", "3: slot \"33\" of Last32 is not a number from 1 to 32"},
      {3, "Last32,x,X", "3: slot \"x\" of Last32"},
      {3, "Last32,1,X", "3: Last32 slot 1 picked again (first on line 2)"},
      {3, "Last32,2,Nobody", "3: unknown team \"Nobody\" for Last32 slot 2"},
      {3, "Last32,2,#1", "3: #1 (\"Harbor City\") cannot reach Last32 slot 2"},
      {3, "Last32,2,#65", "3: \"#65\" is no field position"},
      {3, "", " no pick for Last32 slot 2"},
      {2, "Last32,1,#2", "2: Last32 slot 1 is decided for \"Harbor City\""},
      {last8_line, "Last8,1,#" + std::to_string(other_last8 + 1),
       std::to_string(last8_line) + ": Last8 slot 1: \""},
      {64, "Champion,1,#" + std::to_string(other_champion + 1), "64: Champion slot 1: \""},
  };
  for (const testing::TLineEdit& c : cases) {
    const std::string message = ErrorOf(testing::EditedText(lines, c, "\r\n"));
    EXPECT_EQ(message.rfind("mine.csv:" + c.Expected, 0), 0u)
        << "line " << c.Line << " \"" << c.Text << "\" gave: " << message;
    if (c.Line == 64) {
      EXPECT_NE(message.find("is not among the picks feeding it (Finalists slot 1"),
                std::string::npos)
          << message;
    }
  }
}

TEST_F(TEntryFiles, AFileThatCannotBeReadSaysSo) {
  try {
    ReadEntryFile("/nonexistent/entry.csv", field);
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Message(), "/nonexistent/entry.csv: cannot read: No such file or directory");
  }
}

}  // namespace
}  // namespace quintrel
