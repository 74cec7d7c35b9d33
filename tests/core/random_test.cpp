/*
 * Pins the random generator to exact values. The state steps as state * 134775813 + 1 modulo 2^32,
 * and NextReal returns the new state divided by 2^32, so state 0 first gives 1 / 2^32.
 * NextBelow(n) takes (n * state) >> 32 of the stepped state, and StirRandom takes two to six
 * steps. SeedFromClock sets the state to the milliseconds since midnight, read from a clock source
 * that a scoped guard can replace.
 */
#include "data/random.h"

#include <gtest/gtest.h>

#include "data/tables.h"

namespace quintrel {
namespace {

TEST(RandomTest, NextRealFromStateZero) {
  RandomState = 0;
  EXPECT_EQ(NextReal(), 2.3283064365386963e-10);
  EXPECT_EQ(NextReal(), 0.031379939522594213);
  EXPECT_EQ(NextReal(), 0.8610484672244638);
  EXPECT_EQ(NextReal(), 0.20258096512407064);
  EXPECT_EQ(RandomState, 870078620u);
}

TEST(RandomTest, NextBelowFromStateZero) {
  RandomState = 0;
  const std::uint32_t expected[] = {0, 0, 4, 1, 1};
  // From state 0, the first stepped state is 1, and (5 * 1) >> 32 gives 0.
  for (std::uint32_t value : expected) EXPECT_EQ(NextBelow(5), value);
}

TEST(RandomTest, StateThatStepsToZeroGivesExactlyZero) {
  RandomState = 649090867;
  EXPECT_EQ(NextReal(), 0.0);
  EXPECT_EQ(RandomState, 0u);
}

TEST(RandomTest, LargestDrawIsBelowOne) {
  // The state that steps to 2^32 - 1, found with the multiplier's inverse.
  std::uint32_t inverse = 134775813u;
  // Newton's step x = x * (2 - a * x) doubles the number of correct low bits. Starting from the
  // odd multiplier itself, which is already right to 3 bits, five rounds exceed 32 bits.
  for (int i = 0; i < 5; ++i) inverse *= 2u - 134775813u * inverse;
  // This state times the multiplier is 2^32 - 2, so adding 1 in the step gives 2^32 - 1.
  RandomState = (0xFFFFFFFFu - 1u) * inverse;
  const double draw = NextReal();
  EXPECT_EQ(RandomState, 0xFFFFFFFFu);
  // The largest state divides to (2^32 - 1) / 2^32, so a draw never reaches 1.
  EXPECT_EQ(draw, 4294967295.0 / 4294967296.0);
  EXPECT_LT(draw, 1.0);
}

TEST(RandomTest, SkipDraws) {
  RandomState = 0;
  SkipDraws(0);
  EXPECT_EQ(RandomState, 0u);
  SkipDraws(3);
  EXPECT_EQ(RandomState, 3698175007u);
  // A negative count leaves the state unchanged.
  SkipDraws(-4);
  EXPECT_EQ(RandomState, 3698175007u);
}

TEST(RandomTest, TimerTickFromStateZeroTakesTwoSteps) {
  RandomState = 0;
  StirRandom();
  // Two steps from 0 give 1, then 1 * 134775813 + 1 = 134775814.
  EXPECT_EQ(RandomState, 134775814u);
}

TEST(RandomTest, TimerTickTakesTwoToSixSteps) {
  // k = NextBelow(5) after the first step decides how many draws follow.
  for (std::uint32_t start : {0u, 1u, 12345u, 4000000000u, 86399999u}) {
    RandomState = start;
    StepRandom();
    // Recomputes StirRandom by hand: one step, then k + 1 further draws with k = NextBelow(5) in
    // 0..4. That makes two to six steps in all.
    const auto k = static_cast<int>((5ull * RandomState) >> 32);
    SkipDraws(k + 1);
    const std::uint32_t expected = RandomState;
    RandomState = start;
    StirRandom();
    EXPECT_EQ(RandomState, expected) << start;
  }
}

TTimeOfDay fixed_time;
TTimeOfDay FixedClock() { return fixed_time; }

TEST(RandomTest, SeedFromClockCountsMillisecondsSinceMidnight) {
  const struct {
    TTimeOfDay time;
    std::uint32_t state;
  } cases[] = {
      {{12, 34, 56, 789}, 45296789u},
      {{23, 59, 59, 999}, 86399999u},
      {{0, 0, 0, 0}, 0u},
  };
  const TScopedClockSource clock(FixedClock);
  for (const auto& c : cases) {
    fixed_time = c.time;
    // The state is set to 1 first, so that even a seed of 0 is seen to overwrite it.
    RandomState = 1;
    SeedFromClock();
    EXPECT_EQ(RandomState, c.state);
  }
}

TEST(RandomTest, SystemClockGivesAValidTimeOfDay) {
  const TTimeOfDay t = SystemTimeOfDay();
  EXPECT_GE(t.Hour, 0);
  EXPECT_LT(t.Hour, 24);
  EXPECT_LT(t.Minute, 60);
  EXPECT_LT(t.Second, 60);
  EXPECT_LT(t.Millisecond, 1000);
}

TEST(RandomTest, StartDataSeedsAndZeroesEveryTable) {
  fixed_time = {12, 34, 56, 789};
  for (TTableId table : kAllTables) {
    // Rank 3 marks every record, so a table that StartData does not zero would show.
    for (TTeam& record : TableRecords(table)) record.Rank = 3;
  }
  {
    const TScopedClockSource clock(FixedClock);
    StartData();
  }
  EXPECT_EQ(RandomState, 45296789u);
  for (TTableId table : kAllTables) {
    for (const TTeam& record : TableRecords(table)) EXPECT_TRUE(IsZeroRecord(record));
  }
}

}  // namespace
}  // namespace quintrel
