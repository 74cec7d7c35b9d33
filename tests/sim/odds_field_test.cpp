#include "sim/odds_field.h"

#include <gtest/gtest.h>

#include "odds_fields.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::kDecidedSetups;
using testing::MakeTeam;
using testing::SameBytes;
using testing::TDecidedSetup;

int LevelOf(TTableId table) { return static_cast<int>(table); }

class OddsFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LoadSampleField();
    testing::AddDecidedSlots();
  }
};

TEST_F(OddsFieldTest, EachDecidedSlotGoesToItsMatchingFeederOrToAnEntrantOfItsOwn) {
  const TOddsField field = BuildOddsField();
  // The 64 teams, then the two records of their own: Last32 before Last16.
  ASSERT_EQ(field.Entrants.size(), 66u);
  EXPECT_EQ(NameOf(field.Entrants[64].Record), "Wildcard Tech");
  EXPECT_EQ(field.Entrants[64].Decided, (TTableSlot{TTableId::Last32, 10}));
  EXPECT_EQ(field.Entrants[64].TeamSlot, 0);
  EXPECT_EQ(field.Entrants[64].Region, 2);
  EXPECT_EQ(NameOf(field.Entrants[65].Record), "Upstart State");
  EXPECT_EQ(field.Entrants[65].Decided, (TTableSlot{TTableId::Last16, 6}));

  int own = 64;
  for (const TDecidedSetup& d : kDecidedSetups) {
    SCOPED_TRACE(std::string(TableName(d.Table)) + " " + std::to_string(d.Slot));
    const int level = LevelOf(d.Table);
    const int slot = d.Slot - 1;
    const int origin = field.DecidedOrigin[level][slot];
    ASSERT_GE(origin, slot << level);
    ASSERT_LT(origin, (slot + 1) << level);
    if (d.MatchingTeam > 0) {
      EXPECT_EQ(origin, d.MatchingTeam - 1);
      EXPECT_EQ(field.EntrantOf[level][origin], d.MatchingTeam - 1);
    } else {
      EXPECT_EQ(field.EntrantOf[level][origin], own++);
    }
    // The slot holds the decided record; no other origin can hold it.
    EXPECT_TRUE(SameBytes(field.Occupant[level][origin], TableRecords(d.Table)[slot]));
    for (int o = slot << level; o < (slot + 1) << level; ++o) {
      EXPECT_EQ(field.Possible[level][o], o == origin) << o;
    }
  }
  // A team matching several decided slots names the highest.
  EXPECT_EQ(field.Entrants[54].Decided, (TTableSlot{TTableId::Last16, 14}));
  EXPECT_EQ(field.Entrants[0].Decided, (TTableSlot{TTableId::Last32, 1}));
  EXPECT_FALSE(field.Entrants[1].Decided.has_value());
}

TEST_F(OddsFieldTest, RecordsGainAWinPerRoundFromTheirTeamOrTheirDecidedSlot) {
  const TOddsField field = BuildOddsField();
  // Teams 3 plays every round from its own record.
  for (int level = 0; level < kLevels; ++level) {
    TTeam expected = Teams[3];
    expected.Wins += level < 6 ? level : 5;  // the final raises no win
    EXPECT_TRUE(SameBytes(field.Occupant[level][2], expected)) << level;
  }
  // Teams 11 holds Last16 slot 3 as decided, and climbs from that record.
  TTeam from_decided = Last16[3];
  from_decided.Wins += 1;
  EXPECT_TRUE(SameBytes(field.Occupant[3][10], from_decided));
  // Under a decided slot only the holder plays the next round; the games below
  // a decided Last16 slot are still played.
  EXPECT_FALSE(field.Plays(1, 0));  // Teams 1 v 2 fills the decided Last32 slot 1
  EXPECT_TRUE(field.Plays(2, 0));   // the holder of Last32 slot 1 plays round 2
  EXPECT_FALSE(field.Plays(2, 1));
  EXPECT_TRUE(field.Plays(1, 8));   // Teams 9 v 10, below the decided Last16 slot 3
  EXPECT_FALSE(field.Plays(2, 8));  // Last32 5 v 6 would fill that slot
}

TEST(OddsFieldNames, TheFirstOfTwoFeedersWithTheSameNameTakesTheSlot) {
  testing::ZeroAllTables();
  testing::FillField();
  Teams[4] = MakeTeam("T03", 2, 20, 5);  // the same name as Teams 3
  Last32[2] = MakeTeam("T03", 2, 21, 5);
  const TOddsField field = BuildOddsField();
  EXPECT_EQ(field.DecidedOrigin[1][1], 2);
  EXPECT_EQ(field.Entrants.size(), 64u);
  EXPECT_EQ(field.Entrants[2].Decided, (TTableSlot{TTableId::Last32, 2}));
  EXPECT_FALSE(field.Entrants[3].Decided.has_value());
}

TEST(OddsFieldNames, NamesMatchByteForByteAndOnlyAmongTheFeeders) {
  testing::ZeroAllTables();
  testing::FillField();
  Last32[1] = MakeTeam("t01", 1, 20, 5);  // differs in case from Teams 1 "T01"
  Last32[2] = MakeTeam("T01", 1, 20, 5);  // a team's name, but fed by Teams 3 and 4
  const TOddsField field = BuildOddsField();
  ASSERT_EQ(field.Entrants.size(), 66u);
  EXPECT_EQ(field.EntrantOf[1][0], 64);
  EXPECT_EQ(field.EntrantOf[1][2], 65);
  EXPECT_FALSE(field.Entrants[0].Decided.has_value());
}

}  // namespace
}  // namespace quintrel
