/*
 * Each of the six advance steps plays one game between source slots 1 and 2 and copies the winner
 * into target slot 1, and the suite runs the same three tests on every step. SetUp zeroes all
 * tables, takes spans over the step's source and target tables and places two distinguishable
 * records in the source. Scripted draws pick the winner, and TearDown clears any script. The tests
 * check the whole-record copy, the raised win, the slot numbers handed back and the single report,
 * that only the first three steps leave a filled target alone, and that Wins wraps at 2147483647.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "data/random.h"
#include "data/tables.h"
#include "sim/run.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::MakeTeam;
using testing::SameBytes;
using testing::TRecordingObserver;
using testing::TScriptedDraws;

using TStepCall = void (*)(std::int32_t, std::int32_t&, std::int32_t&, TRunObserver&);

struct TStepCase {
  const char* Name;
  TStepCall Call;  // plays for target slot 1 between source slots 1 and 2
  TTableId Source;
  TTableId Target;
  bool SkipsDecided;
  bool RaisesWins;
};

void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }

// AdvanceToChampion takes no target slot, so a lambda adapts it to TStepCall; it is also the only
// step that adds no win.
const TStepCase kSteps[] = {
    {"AdvanceToLast32", AdvanceToLast32, TTableId::Teams, TTableId::Last32, true, true},
    {"AdvanceToLast16", AdvanceToLast16, TTableId::Last32, TTableId::Last16, true, true},
    {"AdvanceToLast8", AdvanceToLast8, TTableId::Last16, TTableId::Last8, true, true},
    {"AdvanceToFinalFour", AdvanceToFinalFour, TTableId::Last8, TTableId::FinalFour, false, true},
    {"AdvanceToFinalists", AdvanceToFinalists, TTableId::FinalFour, TTableId::Finalists, false,
     true},
    {"AdvanceToChampion",
     [](std::int32_t, std::int32_t& a, std::int32_t& b, TRunObserver& box) {
       AdvanceToChampion(a, b, box);
     },
     TTableId::Finalists, TTableId::Champion, false, false},
};

// The draws that let the first contestant win one trial, and the second.
const std::vector<double> kFirstWins = {0.0, 0.999, 0.0};
const std::vector<double> kSecondWins = {0.999, 0.999, 0.0};

class AdvanceStep : public ::testing::TestWithParam<TStepCase> {
 protected:
  void SetUp() override {
    testing::ZeroAllTables();
    source_ = TableRecords(GetParam().Source);
    target_ = TableRecords(GetParam().Target);
    source_[0] = MakeTeam("First", 2, 21, 7);
    source_[1] = MakeTeam("Second", 9, 17, 12);
    // Bytes past the name and the gap byte travel with a whole-record copy.
    source_[0].NameChars[10] = 'x';
    source_[0].Gap = 0x5A;
    source_[1].Gap = 0xA5;
  }
  void TearDown() override { SetDrawScript(nullptr, nullptr); }

  std::span<TTeam> source_;
  std::span<TTeam> target_;
};

TEST_P(AdvanceStep, CopiesTheWinnerWholeAndReportsItsName) {
  const TStepCase& step = GetParam();
  for (const bool first_wins : {true, false}) {
    SCOPED_TRACE(first_wins ? "first wins" : "second wins");
    TScriptedDraws script(first_wins ? kFirstWins : kSecondWins);
    TRecordingObserver box;
    std::int32_t slot_a = 1, slot_b = 2;
    step.Call(1, slot_a, slot_b, box);

    const TTeam& winner = source_[first_wins ? 0 : 1];
    // The loser's slot number comes back as 0 and the winner's stays as it was passed in.
    EXPECT_EQ(slot_a, first_wins ? 1 : 0);
    EXPECT_EQ(slot_b, first_wins ? 0 : 2);
    EXPECT_TRUE(SameBytes(TeamA, source_[0]));
    EXPECT_TRUE(SameBytes(TeamB, source_[1]));
    // CurrentTeam is the winner as it stood in its source slot.
    EXPECT_TRUE(SameBytes(CurrentTeam, winner));
    TTeam expected = winner;
    if (step.RaisesWins) expected.Wins += 1;
    EXPECT_TRUE(SameBytes(target_[0], expected));
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Shown[0].Table, step.Target);
    EXPECT_EQ(box.Shown[0].Slot, 1);
    EXPECT_EQ(box.Shown[0].Name, first_wins ? "First" : "Second");
    // Clearing the target keeps the second pass from finding it filled, which the first three
    // steps would treat as decided and skip.
    std::memset(&target_[0], 0, sizeof(TTeam));
  }
}

TEST_P(AdvanceStep, DecidedTargetIsSkippedOnlyInTheFirstThreeRounds) {
  const TStepCase& step = GetParam();
  const TTeam standing = MakeTeam("Standing", 4, 26, 5);
  target_[0] = standing;
  // TeamA and RandomState act as markers: a skipped step must neither load contestants nor draw.
  TeamA = MakeTeam("Untouched", 1, 1, 1);
  RandomState = 99;
  TRecordingObserver box;
  std::int32_t slot_a = 1, slot_b = 2;
  step.Call(1, slot_a, slot_b, box);

  if (step.SkipsDecided) {
    EXPECT_TRUE(SameBytes(target_[0], standing));
    EXPECT_EQ(RandomState, 99u);
    EXPECT_TRUE(box.Shown.empty());
    EXPECT_EQ(slot_a, 1);
    EXPECT_EQ(slot_b, 2);
    EXPECT_EQ(TeamA.Rank, 1);
  } else {
    EXPECT_NE(RandomState, 99u);
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_NE(box.Shown[0].Name, "Standing");
    EXPECT_NE(NameOf(target_[0]), "Standing");
  }
}

TEST_P(AdvanceStep, WinsWrapInsteadOfOverflowing) {
  const TStepCase& step = GetParam();
  source_[0].Wins = 2147483647;
  TScriptedDraws script(kFirstWins);
  TRecordingObserver box;
  std::int32_t slot_a = 1, slot_b = 2;
  step.Call(1, slot_a, slot_b, box);
  // 2147483647 + 1 wraps to -2147483648, while the champion step copies Wins unchanged.
  EXPECT_EQ(target_[0].Wins, step.RaisesWins ? -2147483647 - 1 : 2147483647);
}

INSTANTIATE_TEST_SUITE_P(Steps, AdvanceStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quintrel
