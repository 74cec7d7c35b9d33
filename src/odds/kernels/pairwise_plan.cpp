/*
 * Builds the pairwise kernel's plan, one undecided game at a time in the Run's order. For each
 * game, every possible A-against-B pair's chance is checked and turned into a threshold at that
 * pair's place in one flat table. The game then gets its slots, table start and draw jump
 * appended, and it joins or opens a block. PairThreshold and SetPairThreshold reach that table for
 * either order of origins.
 */
#include "odds/kernels/pairwise_plan.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/error.h"
#include "data/lcg_jump.h"
#include "odds/field_chances.h"

namespace quintrel {

namespace {

// The first threshold of the game that fills a level's 0-based slot: the
// rounds before take 32, 64, 128, ... entries (2^(r - 1) squared per game).
int GameTable(int round, int slot) { return (16 << round) - 32 + (slot << (2 * (round - 1))); }

// The entry of origins a < b: they meet in the round where their paths join,
// the highest bit in which they differ.
int PairIndex(int a, int b) {
  // With a = 5 and b = 6 the highest differing bit is bit 1, so round is 2 and mask 1, and the
  // entry is GameTable(2, PathSlot(2, 5)) + 2; a must be the lower origin, whose joining bit is 0,
  // so it is the A side.
  const int round = std::bit_width(static_cast<unsigned>(a ^ b));
  const int mask = (1 << (round - 1)) - 1;
  return GameTable(round, PathSlot(round, a)) + ((a & mask) << (round - 1)) + (b & mask);
}

[[noreturn]] void RefuseChance(const TOddsField& field, int level, int a, int b, double win) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.9g", win);
  // The thrown error keeps the invalid-operation kind and appends that kind's own message after
  // the two records and the chance.
  const TError error = TError::InvalidOperation();
  throw error.WithMessage(
      DescribeRecord(level, PathSlot(level, a), field.Occupant[level][a]) + " against " +
      DescribeRecord(level, PathSlot(level, b), field.Occupant[level][b]) +
      " has no chance: " + shown + " is outside 0 .. 1 (" + error.Message() + ")");
}

// Every pair that can meet in a game: checked, then its threshold set.
void FillThresholds(const TOddsField& field, const TPairChances& chances, TPairwisePlan& plan,
                    const TRunGame& game) {
  const int level = game.Round - 1;
  const int half = 1 << level;
  const int first = FirstOrigin(game.Round, game.Slot);
  for (int a = first; a < first + half; ++a) {
    if (!field.Possible[level][a]) continue;
    for (int b = first + half; b < first + 2 * half; ++b) {
      if (!field.Possible[level][b]) continue;
      const double win = chances.Win[a][b];
      // Written as an inclusion so that NaN also fails; pairs skipped as not Possible keep the
      // zero threshold of the zero-initialized plan.
      if (!(win >= 0.0 && win <= 1.0)) RefuseChance(field, level, a, b, win);
      plan.Threshold[PairIndex(a, b)] = PairwiseThreshold(win);
    }
  }
}

void AddGame(TPairwisePlan& plan, const TRunGame& game) {
  const int n = plan.GameCount++;
  const int source = game.Round - 1;
  // Game n is the tournament's (n + 1)th draw, so its jump is the step taken n + 1 times.
  const TLcgJump draw = LcgJump(n + 1);
  plan.Games[n] = {static_cast<std::uint8_t>(game.Round),
                   static_cast<std::uint8_t>(FlatSlot(source, 2 * game.Slot)),
                   static_cast<std::uint8_t>(FlatSlot(source, 2 * game.Slot + 1)),
                   static_cast<std::uint8_t>(FlatSlot(game.Round, game.Slot)),
                   GameTable(game.Round, game.Slot),
                   draw.Multiplier,
                   draw.Increment};
  // A block breaks only where the round changes from the last block's, whatever the region.
  if (plan.BlockCount == 0 || plan.Blocks[plan.BlockCount - 1].Round != game.Round) {
    plan.Blocks[plan.BlockCount++] = {game.Round, n, 0};
  }
  ++plan.Blocks[plan.BlockCount - 1].Count;
}

}  // namespace

std::uint32_t PairwiseThreshold(double win) {
  if (win >= 1.0) return 0xFFFFFFFFu;
  // For example 0.5 gives 2^31; a chance below 1 that floors to 2^32 - 1 is capped at 2^32 - 2,
  // leaving 2^32 - 1 to a chance of exactly 1.
  const double scaled = std::floor(win * 0x1.0p32);  // exact: a power of two
  return scaled >= kTopComparedDraw ? kTopComparedDraw : static_cast<std::uint32_t>(scaled);
}

TPairwisePlan BuildPairwisePlan(const TOddsField& field, const TPairChances& chances) {
  TPairwisePlan plan{};
  for (int level = 0; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const int origin = level == 0 ? slot : field.DecidedOrigin[level][slot];
      plan.Preset[FlatSlot(level, slot)] = static_cast<std::int8_t>(origin);
    }
  }
  for (const TRunGame& game : RunGames()) {
    if (field.IsDecided(game.Round, game.Slot)) continue;
    // Thresholds are checked and set before the game is added, so a refused chance throws before
    // that game enters the plan.
    FillThresholds(field, chances, plan, game);
    AddGame(plan, game);
  }
  const TLcgJump final_state = LcgJump(plan.GameCount);
  plan.FinalMultiplier = final_state.Multiplier;
  plan.FinalIncrement = final_state.Increment;
  return plan;
}

std::uint32_t PairThreshold(const TPairwisePlan& plan, int a, int b) {
  return plan.Threshold[a < b ? PairIndex(a, b) : PairIndex(b, a)];
}

void SetPairThreshold(TPairwisePlan& plan, int a, int b, std::uint32_t threshold) {
  plan.Threshold[a < b ? PairIndex(a, b) : PairIndex(b, a)] = threshold;
}

}  // namespace quintrel
