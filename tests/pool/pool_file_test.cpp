#include "pool/pool_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/error.h"
#include "odds/exact_odds.h"
#include "pool/entry_file.h"
#include "pool_fields.h"
#include "test_support.h"

namespace quintrel {
namespace {

// A pool of two entries on the sample field with decided slots: "Ann" the
// best bracket, "Bob, Jr." (a name that must be quoted) the lower ranks.
struct TPoolFiles : testing::TempFolderTest {
  void SetUp() override {
    TempFolderTest::SetUp();
    field = testing::SampleFieldWithDecidedSlots();
    chances = SlotChances(field, ExactOdds(field));
    pool = {{"Ann", "", 0, BestBracket(field, ExpectedPoints(field, chances, TScoring{})).Entry},
            {"Bob, Jr.", "", 0, LowerRankBracket(field)}};
    ASSERT_NE(pool[0].Entry, pool[1].Entry);
    csv = PoolFileCsv(field, pool, chances, TScoring{}, "record");
    for (std::size_t start = 0; start < csv.size();) {
      const std::size_t end = csv.find('\n', start);
      lines.push_back(csv.substr(start, end - start));
      start = end + 1;
    }
  }

  static std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part + "\n";
    return text;
  }

  // The message of the error `read` raises, or "" when it raises none.
  template <typename Read>
  static std::string ErrorOf(Read read) {
    try {
      read();
    } catch (const TError& error) {
      return error.Message();
    }
    return "";
  }

  TOddsField field;
  TSlotChances chances;
  std::vector<TNamedEntry> pool;
  std::string csv;
  std::vector<std::string> lines;  // header, Ann's 63 lines, Bob's 63 lines
};

TEST_F(TPoolFiles, TheWrittenFileReadsBackAsTheSameEntriesEachAsItsOwnFileWould) {
  ASSERT_EQ(lines.size(), 1u + 2 * 63);
  EXPECT_EQ(lines[0], std::string("entry,") + kEntryCsvHeader);
  // Each line is the entry file's line behind the name.
  const std::string ann = EntryCsv(field, pool[0].Entry, chances, TScoring{}, "record");
  EXPECT_EQ(lines[1], "Ann," + ann.substr(ann.find('\n') + 1,
                                          ann.find('\n', ann.find('\n') + 1) - ann.find('\n') - 1));
  EXPECT_EQ(lines[64].rfind("\"Bob, Jr.\",Last32,1,", 0), 0u) << lines[64];
  const std::vector<TNamedEntry> read = ParsePoolFile(csv, "pool.csv", field);
  ASSERT_EQ(read.size(), 2u);
  const std::int64_t first_lines[] = {2, 65};
  for (std::size_t e = 0; e < 2; ++e) {
    EXPECT_EQ(read[e].Name, pool[e].Name);
    EXPECT_EQ(read[e].File, "pool.csv");
    EXPECT_EQ(read[e].Line, first_lines[e]);
    EXPECT_EQ(read[e].Entry, pool[e].Entry);
  }
  // Without the header, interleaved (sorted by slot, Bob first, his name
  // typed with spaces around it), Ann's lines cut to the four columns: the
  // same entries, Bob now first.
  const std::string bob = "\"Bob, Jr.\",";
  std::vector<std::string> interleaved;
  for (std::size_t pick = 0; pick < 63; ++pick) {
    ASSERT_EQ(lines[64 + pick].rfind(bob, 0), 0u);
    interleaved.push_back(" Bob ," + lines[64 + pick].substr(bob.size()));
    std::string ann_line = lines[1 + pick];
    if (ann_line.find('"') == std::string::npos) {
      std::size_t end = 0;
      for (int comma = 0; comma < 4; ++comma) end = ann_line.find(',', end + 1);
      ann_line.resize(end);
    }
    interleaved.push_back(ann_line);
  }
  const std::vector<TNamedEntry> again = ParsePoolFile(Joined(interleaved), "mixed.csv", field);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].Name, "Bob");
  EXPECT_EQ(again[0].Line, 1);
  EXPECT_EQ(again[0].Entry, pool[1].Entry);
  EXPECT_EQ(again[1].Name, "Ann");
  EXPECT_EQ(again[1].Line, 2);
  EXPECT_EQ(again[1].Entry, pool[0].Entry);
}

// Each case replaces line `line` of the written file (1 the header, 2..64
// Ann's picks, 65..127 Bob's) with `text`, or drops it when text is empty;
// `expected` is the start of the message.
TEST_F(TPoolFiles, EveryProblemNamesTheFileTheLineAndTheEntry) {
  const int other_champion = testing::OtherChampion(field, pool[0].Entry);
  ASSERT_GE(other_champion, 0);
  ASSERT_TRUE(field.IsDecided(1, 0));  // for "Harbor City", field position 1
  const std::vector<testing::TLineEdit> cases = {
      {3, "Ann,Last32,2", "pool.csv:3: entry \"Ann\": expected entry,table,slot,team_name"},
      {3, "Ann,Last32,2,Nobody",
       "pool.csv:3: entry \"Ann\": unknown team \"Nobody\" for Last32 slot 2"},
      {3, "Ann,Last33,2,#3", "pool.csv:3: entry \"Ann\": unknown table \"Last33\""},
      {2, "Ann,Last32,1,#2",
       "pool.csv:2: entry \"Ann\": Last32 slot 1 is decided for \"Harbor City\""},
      {64, "Ann,Champion,1,#" + std::to_string(other_champion + 1),
       "pool.csv:64: entry \"Ann\": Champion slot 1: \""},
      {66, "\"Bob, Jr.\",Last32,1,#1",
       "pool.csv:66: entry \"Bob, Jr.\": Last32 slot 1 picked again (first on line 65)"},
      {66, "", "pool.csv: entry \"Bob, Jr.\": no pick for Last32 slot 2"},
      {66, "Bobby,Last32,2,#3", "pool.csv: entry \"Bob, Jr.\": no pick for Last32 slot 2"},
      {127, " \t,Champion,1,#1", "pool.csv:127: no entry name"},
      {5, "Ann,\"x\"y,1,#1", "pool.csv:5: "},
  };
  for (const testing::TLineEdit& c : cases) {
    const std::string message =
        ErrorOf([&] { ParsePoolFile(testing::EditedText(lines, c, "\n"), "pool.csv", field); });
    EXPECT_EQ(message.rfind(c.Expected, 0), 0u)
        << "line " << c.Line << " \"" << c.Text << "\" gave: " << message;
  }
  for (const std::string& empty : {std::string(), lines[0] + "\n", std::string("\n \n")}) {
    EXPECT_EQ(ErrorOf([&] { ParsePoolFile(empty, "pool.csv", field); }),
              "pool.csv: no entries (entry,table,slot,team_name, 63 lines for each entry)");
  }
}

// Entry files may repeat, as they always could; a pool file's name may not
// repeat another pool file's or an entry file's path.
TEST_F(TPoolFiles, AnEntryNamedTwiceIsNamedWhereItIsAndWhereItWasFirst) {
  testing::WriteFile("a.csv", EntryCsv(field, pool[0].Entry, chances, TScoring{}, "record"));
  testing::WriteFile("p1.csv", csv);
  std::vector<TNamedEntry> renamed = {pool[1], pool[0]};
  renamed[1].Name = "a.csv";
  testing::WriteFile("p2.csv", PoolFileCsv(field, renamed, chances, TScoring{}, "record"));
  const std::vector<std::string> a = {"a.csv"}, two_a = {"a.csv", "a.csv"}, none = {},
                                 p1 = {"p1.csv"}, p2 = {"p2.csv"}, p1_p2 = {"p1.csv", "p2.csv"};
  const std::vector<TNamedEntry> read = ReadPoolEntries(two_a, p1, field);
  ASSERT_EQ(read.size(), 4u);
  const char* names[] = {"a.csv", "a.csv", "Ann", "Bob, Jr."};
  const TEntry* entries[] = {&pool[0].Entry, &pool[0].Entry, &pool[0].Entry, &pool[1].Entry};
  for (std::size_t e = 0; e < 4; ++e) {
    EXPECT_EQ(read[e].Name, names[e]);
    EXPECT_EQ(read[e].Entry, *entries[e]);
  }
  EXPECT_EQ(ErrorOf([&] { ReadPoolEntries(a, p2, field); }),
            "p2.csv:65: entry \"a.csv\": named again (first in the entry file a.csv)");
  EXPECT_EQ(ErrorOf([&] { ReadPoolEntries(none, p1_p2, field); }),
            "p2.csv:2: entry \"Bob, Jr.\": named again (first in p1.csv:65)");
  const std::vector<std::string> missing = {"missing.csv"};
  EXPECT_EQ(ErrorOf([&] { ReadPoolEntries(none, missing, field); }),
            "missing.csv: cannot read: No such file or directory");
}

}  // namespace
}  // namespace quintrel
