#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/error.h"
#include "odds_fields.h"
#include "sim/game.h"
#include "odds/exact_odds.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::MakeTeam;

double ChanceOf(const TTeam& t) { return WinChance(t.Rank, t.Wins, t.Losses); }

void ExpectColumnsAddUpToSlotCounts(const TOdds& odds) {
  for (int table = 0; table < kOddsTables; ++table) {
    double sum = 0.0;
    for (const TReach& reach : odds.Reach) {
      EXPECT_GE(reach[table], 0.0);
      EXPECT_LE(reach[table], 1.0 + 1e-12);
      sum += reach[table];
    }
    EXPECT_NEAR(sum, LevelSlots(table + 1), 1e-12) << "table " << table;
  }
}

TEST(ExactOdds, EachTableAddsUpToItsSlotsWithAndWithoutDecidedSlots) {
  testing::LoadSampleField();
  ExpectColumnsAddUpToSlotCounts(ExactOdds(BuildOddsField()));
  testing::AddDecidedSlots();
  ExpectColumnsAddUpToSlotCounts(ExactOdds(BuildOddsField()));
}

TEST(ExactOdds, IdenticalRecordsGiveEveryTeamTwoToTheMinusRound) {
  testing::ZeroAllTables();
  for (int k = 1; k <= kTeamCount; ++k) Teams[k] = MakeTeam("Same", 4, 20, 10);
  const TOdds odds = ExactOdds(BuildOddsField());
  ASSERT_EQ(odds.Reach.size(), 64u);
  for (const TReach& reach : odds.Reach) {
    for (int r = 1; r <= kOddsTables; ++r) EXPECT_EQ(reach[r - 1], std::ldexp(1.0, -r));
  }
}

TEST(ExactOdds, AFirstRoundGameIsTheClosedFormOfTheTwoChances) {
  testing::ZeroAllTables();
  testing::FillField();
  Teams[1] = MakeTeam("Strong", 1, 30, 3);  // 0.904970
  Teams[2] = MakeTeam("Weak", 16, 18, 15);  // 0.232091
  const TOdds odds = ExactOdds(BuildOddsField());
  EXPECT_NEAR(odds.Reach[0][0], 0.990197, 5e-7);
  EXPECT_NEAR(odds.Reach[1][0], 1.0 - 0.990197, 5e-7);
}

// Later rounds of a decided slot's holder are played with the decided record:
// its Last8 chance is the sum over the opponents' Last16 chances of the game
// between the decided record and each opponent's record two wins up.
TEST(ExactOdds, DecidedSlotsHoldTheirRecordAndPlayOnWithIt) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  const TOdds odds = ExactOdds(field);

  // Last32 slot 1 holds its first feeder, slot 4 its second, slot 10 a record
  // of its own: each with certainty, the other feeders never.
  EXPECT_EQ(odds.Reach[0][0], 1.0);
  EXPECT_EQ(odds.Reach[1][0], 0.0);
  EXPECT_EQ(odds.Reach[7][0], 1.0);
  EXPECT_EQ(odds.Reach[6][0], 0.0);
  EXPECT_EQ(odds.Reach[64][0], 1.0);
  EXPECT_EQ(odds.Reach[18][0], 0.0);
  EXPECT_EQ(odds.Reach[19][0], 0.0);
  EXPECT_EQ(odds.Reach[64][1] + odds.Reach[16][1] + odds.Reach[17][1], 1.0);

  // Last16 slot 3 above two played games: Teams 9 to 12 still reach Last32 by
  // their games, but Last16 goes to Teams 11 alone.
  for (int k = 9; k <= 12; ++k) {
    EXPECT_GT(odds.Reach[k - 1][0], 0.0) << k;
    EXPECT_EQ(odds.Reach[k - 1][1], k == 11 ? 1.0 : 0.0) << k;
  }
  EXPECT_NEAR(odds.Reach[8][0] + odds.Reach[9][0], 1.0, 1e-15);
  // Last16 slot 6 with a record of its own: none of Teams 21 to 24 gets there.
  for (int k = 21; k <= 24; ++k) EXPECT_EQ(odds.Reach[k - 1][1], 0.0) << k;
  EXPECT_EQ(odds.Reach[65][1], 1.0);

  const double p_decided = ChanceOf(Last16[3]);
  double expected = 0.0;
  for (int k = 13; k <= 16; ++k) {
    TTeam opponent = Teams[k];
    opponent.Wins += 2;
    expected += odds.Reach[k - 1][1] * GameWinChance(p_decided, ChanceOf(opponent));
  }
  EXPECT_NEAR(odds.Reach[10][2], expected, 1e-15);
}

struct TErrorCase {
  const char* What;
  TTableId Table;
  int Slot;
  TTeam Record;
  TErrorKind Kind;
  const char* Message;  // empty: no error
  int Copies = 1;       // the record fills this many slots from Slot on
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.What; }

class ExactOddsErrors : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ExactOddsErrors, NameTheRecordTheRunWouldFailAt) {
  const TErrorCase& c = GetParam();
  testing::ZeroAllTables();
  testing::FillField();
  Last32[1] = MakeTeam("T01", 1, 25, 4);  // decided: Teams 1 and 2 do not play
  for (int k = 0; k < c.Copies; ++k) TableRecords(c.Table)[c.Slot - 1 + k] = c.Record;
  if (std::string(c.Message).empty()) {
    EXPECT_NO_THROW(ExactOdds(BuildOddsField()));
    return;
  }
  try {
    ExactOdds(BuildOddsField());
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), c.Kind);
    EXPECT_EQ(error.Message(), c.Message);
  }
}

const TTeam kCertain = MakeTeam("Certain", -1, 2147483645, 0);  // every draw succeeds

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactOddsErrors,
    ::testing::Values(
        TErrorCase{"a team without a chance", TTableId::Teams, 5, MakeTeam("Broken", 3, -31, 0),
                   TErrorKind::FloatingPoint,
                   "Teams slot 5 \"Broken\" (rank 3, -31 wins, 0 losses) has no chance: "
                   "Floating point division by zero"},
        TErrorCase{"zero over zero", TTableId::Teams, 6, MakeTeam("Void", 0, -31, 0),
                   TErrorKind::FloatingPoint,
                   "Teams slot 6 \"Void\" (rank 0, -31 wins, 0 losses) has no chance: "
                   "Invalid floating point operation"},
        TErrorCase{"its copy in Last32 has none", TTableId::Teams, 7, MakeTeam("Late", 3, -32, 5),
                   TErrorKind::FloatingPoint,
                   "Last32 slot 4 \"Late\" (rank 3, -31 wins, 5 losses) has no chance: "
                   "Floating point division by zero"},
        TErrorCase{"a decided record", TTableId::Last16, 2, MakeTeam("Stuck", 2, -31, 3),
                   TErrorKind::FloatingPoint,
                   "Last16 slot 2 \"Stuck\" (rank 2, -31 wins, 3 losses) has no chance: "
                   "Floating point division by zero"},
        TErrorCase{"under a decided slot it never plays", TTableId::Teams, 2,
                   MakeTeam("Idle", 3, -31, 0), TErrorKind::FloatingPoint, ""},
        TErrorCase{"a game no trial can end", TTableId::Teams, 3, kCertain, TErrorKind::Game,
                   "Game cannot be decided: Teams slot 3 \"Certain\" (rank -1, 2147483645 wins, 0 "
                   "losses) against Teams slot 4 \"Certain\" (rank -1, 2147483645 wins, 0 "
                   "losses), on both of which every draw succeeds",
                   2}));

}  // namespace
}  // namespace quintrel
