/*
 * Tests PoolCandidates and PickForPool on the sample field with decided slots. The candidate list
 * must begin with the expected-score bracket, and every candidate must pass CheckEntry. A pick
 * made against model opponents must give identical results with one and with three threads, and
 * must win at least as often as the expected-score bracket.
 */
#include "pool/pool_pick.h"

#include <gtest/gtest.h>

#include "odds/exact_odds.h"
#include "odds/record_kernel.h"
#include "pool/opponents.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

TEST(PoolPick, CandidatesStartWithTheExpectedScoreBracketAndAreAllConsistent) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const TSlotChances chances = SlotChances(field, ExactOdds(field));
  const std::vector<TEntry> opponents = ModelOpponents(field, 50, 1);
  const std::vector<TEntry> candidates =
      PoolCandidates(field, ExpectedPoints(field, chances, TScoring{}), opponents);
  ASSERT_GT(candidates.size(), 8u);
  EXPECT_EQ(candidates[0], BestBracket(field, ExpectedPoints(field, chances, TScoring{})).Entry);
  // CheckEntry returns a false value when an entry has no problem, so every candidate must be a
  // consistent bracket.
  for (const TEntry& candidate : candidates) EXPECT_FALSE(CheckEntry(field, candidate));
}

TEST(PoolPick, TheChosenBracketWinsAtLeastAsOftenAndCountsDoNotDependOnThreads) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const TSlotChances chances = SlotChances(field, ExactOdds(field));
  const std::vector<TEntry> opponents = ModelOpponents(field, 30, OpponentState(9));
  const TRecordKernel kernel(field);
  const TConditionedField plain{field, {}};
  TSimulationRequest stream;
  stream.Tournaments = 4000;
  stream.State = 9;
  stream.Threads = 1;
  // Both runs share State 9 and 4000 tournaments and differ only in Threads, which is why the
  // comparisons below use exact equality rather than a tolerance.
  const TPoolPick one = PickForPool(kernel, plain, chances, TScoring{}, opponents, stream);
  stream.Threads = 3;
  const TPoolPick three = PickForPool(kernel, plain, chances, TScoring{}, opponents, stream);
  EXPECT_EQ(one.Best.Entry, three.Best.Entry);
  EXPECT_EQ(one.Best.WinChance, three.Best.WinChance);
  EXPECT_EQ(one.ExpectedBest.WinChance, three.ExpectedBest.WinChance);
  // ExpectedBest is itself the first candidate, so the chosen Best can never do worse than it.
  EXPECT_GE(one.Best.WinChance, one.ExpectedBest.WinChance);
  EXPECT_GT(one.Best.WinChance, 0.0);
  EXPECT_GT(one.Best.WinStandardError, 0.0);
  // Without opponents every candidate wins every tournament; the first, the
  // expected-score bracket, is kept.
  const TPoolPick alone = PickForPool(kernel, plain, chances, TScoring{}, {}, stream);
  EXPECT_EQ(alone.Best.Entry, alone.ExpectedBest.Entry);
  EXPECT_EQ(alone.Best.WinChance, 1.0);
}

}  // namespace
}  // namespace quintrel
