#include "pool/entry_standing.h"

#include <gtest/gtest.h>

#include <vector>

#include "pool_fields.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

// Worked by hand (pool_fields.h): Last32 slot 1 and Last16 slot 1 right
// (origin 0); Last32 slot 3 wrong (origin 4 picked, origin 5 won); Last16
// slot 2 dead (origin 4 again, out before it); Last8 slot 1 picks origin 0,
// still open; every other pick open.
TEST(EntryStanding, MarksEachPickRightWrongDeadOrOpen) {
  const TEntryMarks marks = MarkEntry(testing::TwoResultsField(), testing::TopEntry());
  struct TCase {
    int Level, Slot;  // 0-based slot
    TPickState State;
    int Occupant;
  };
  const TCase cases[] = {
      {1, 0, TPickState::Right, 0}, {2, 0, TPickState::Right, 0}, {1, 2, TPickState::Wrong, 5},
      {2, 1, TPickState::Dead, -1}, {3, 0, TPickState::Open, -1}, {1, 1, TPickState::Open, -1},
      {6, 0, TPickState::Open, -1},
  };
  for (const TCase& c : cases) {
    const TPickMark& mark = marks[PickIndex(c.Level, c.Slot)];
    EXPECT_EQ(mark.State, c.State) << "level " << c.Level << " slot " << c.Slot;
    EXPECT_EQ(mark.Occupant, c.Occupant) << "level " << c.Level << " slot " << c.Slot;
  }
  int open = 0;
  for (const TPickMark& mark : marks) open += mark.State == TPickState::Open;
  EXPECT_EQ(open, kPicks - 4);
}

// Score: Last32 10 + Last16 20 = 30. Max: all 63 picks are worth 6 x 320 =
// 1920 under the default scoring; the wrong Last32 pick (10) and the dead
// Last16 pick (20) are lost, so 1890. With points for nothing but the rank,
// the two right picks score T01's rank twice.
TEST(EntryStanding, ScoresRightPicksAndCountsOpenOnesTowardsTheMax) {
  const TOddsField field = testing::TwoResultsField();
  const TEntryStanding standing = EntryStanding(field, TScoring{}, testing::TopEntry());
  EXPECT_EQ(standing.Score, 30);
  EXPECT_EQ(standing.Max, 1890);

  TScoring rank_only;
  rank_only.Points = {0, 0, 0, 0, 0, 0};
  rank_only.Bonus = TBonus::Rank;
  EXPECT_EQ(EntryStanding(field, rank_only, testing::TopEntry()).Score, 2 * Teams[1].Rank);
}

// Before any game every pick is open: nothing scored, the whole 1920 to play for.
TEST(EntryStanding, BeforeAnyResultEverythingIsOpen) {
  testing::ZeroAllTables();
  testing::FillField();
  const TEntryStanding standing = EntryStanding(BuildOddsField(), TScoring{}, testing::TopEntry());
  EXPECT_EQ(standing.Score, 0);
  EXPECT_EQ(standing.Max, 1920);
}

}  // namespace
}  // namespace quintrel
