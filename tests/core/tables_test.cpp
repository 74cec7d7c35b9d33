/*
 * Checks the team record and the bracket tables: names cut to 18 characters, copies of the whole
 * record, sums that wrap at 32 bits, which tables ClearRounds and ClearTeam zero, the slot count
 * of each table and how a bracket position maps to a record.
 */
#include "data/tables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_support.h"

namespace quintrel {
namespace {

using testing::ZeroAllTables;

TEST(TeamRecordTest, LongNameKeepsItsFirst18Characters) {
  TTeam team{};
  SetName(team, "Northfield Polytechnic");
  EXPECT_EQ(team.NameLength, 18);
  EXPECT_EQ(NameOf(team), "Northfield Polytec");
}

TEST(TeamRecordTest, NameNeverReadsPastTheCharacterBytes) {
  TTeam team{};
  std::memset(team.NameChars, 'x', sizeof team.NameChars);
  // A length of 200 is past the 18 name bytes, so NameOf has to stop at the array's end and give
  // 18 characters.
  team.NameLength = 200;
  EXPECT_EQ(NameOf(team).size(), 18u);
}

TEST(TeamRecordTest, CopyCarriesAll32Bytes) {
  TTeam source;
  auto* bytes = reinterpret_cast<unsigned char*>(&source);
  // For the 32 bytes, i * 7 + 1 runs from 1 to 218, so every byte is nonzero and distinct; any
  // byte the copy misses stays zero and shows.
  for (std::size_t i = 0; i < sizeof source; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  source.NameLength = 2;  // bytes past the name and the gap byte still travel
  TTeam copy;
  std::memset(&copy, 0, sizeof copy);
  copy = source;
  EXPECT_EQ(std::memcmp(&copy, &source, sizeof copy), 0);
}

TEST(TeamRecordTest, SumsWrapAt32Bits) {
  // The sum wraps as in two's complement: the largest int plus 1 gives the smallest, and the
  // smallest minus 1 gives the largest.
  EXPECT_EQ(WrapAdd(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(WrapAdd(-2147483647 - 1, -1), 2147483647);
  EXPECT_EQ(WrapAdd(-31, 31), 0);
}

TEST(TablesTest, ClearRoundsLeavesTeamsAlone) {
  ZeroAllTables();
  for (int k = 1; k <= 64; ++k) {
    SetName(Teams[k], "Team");
    Teams[k].Rank = k;
  }
  for (TTableId table : kAllTables) {
    if (table == TTableId::Teams) continue;
    // Fills every other table with 0xAB, so that a record that was cleared can be told from one
    // that was left alone.
    for (TTeam& record : TableRecords(table)) std::memset(&record, 0xAB, sizeof record);
  }
  // The snapshot is compared byte for byte, so ClearRounds may not change even the bytes past a
  // name.
  TTable<64> before = Teams;
  ClearRounds();
  EXPECT_EQ(std::memcmp(&before, &Teams, sizeof Teams), 0);
  for (TTableId table : kAllTables) {
    if (table == TTableId::Teams) continue;
    for (const TTeam& record : TableRecords(table)) EXPECT_TRUE(IsZeroRecord(record));
  }
}

TEST(TablesTest, ClearTeamZeroesEveryByteOfTheScratchRecord) {
  std::memset(&CurrentTeam, 0x5A, sizeof CurrentTeam);
  ClearTeam();
  EXPECT_TRUE(IsZeroRecord(CurrentTeam));
}

TEST(TablesTest, TablesHaveTheirSlotCounts) {
  const int expected[] = {64, 32, 16, 8, 4, 2, 1};
  int i = 0;
  // kAllTables runs from Teams down to the last table, each one half the size of the one before.
  for (TTableId table : kAllTables) EXPECT_EQ(TableSlots(table), expected[i++]);
  EXPECT_EQ(TableName(TTableId::FinalFour), "FinalFour");
}

TEST(TablesTest, BracketPositions) {
  const struct {
    int position;
    TTeam* record;
  } cases[] = {
      {1, &Teams[1]},     {64, &Teams[64]}, {65, &Last32[1]}, {96, &Last32[32]}, {97, &Last16[1]},
      {112, &Last16[16]}, {113, nullptr},   {0, nullptr},     {-1, nullptr},
  };
  // Positions run through the tables in order: 1 to 64 are Teams, 65 to 96 are Last32 (65 is
  // Last32[1]), and 97 to 112 are Last16. Position 113, 0 and negative positions give null.
  for (const auto& c : cases) EXPECT_EQ(BracketRecord(c.position), c.record) << c.position;
}

TEST(TablesTest, LineTextKeeps30Characters) {
  // The 34 characters are cut to the first 30.
  LineText.Assign("0123456789012345678901234567890123");
  EXPECT_EQ(LineText.View(), "012345678901234567890123456789");
}

}  // namespace
}  // namespace quintrel
