/*
 * Turns an odds field into the record kernel's plan: it rejects playing chances outside the
 * simulated range, packs each origin's threshold with its origin into Side, and presets every flat
 * slot. It then lists the undecided games in the Run's order. Last, it groups those games into
 * blocks and derives the steps the kernels walk, and both of these need the finished list.
 */
#include "odds/kernels/kernel_plan.h"

#include <cstdio>
#include <string>

#include "data/error.h"
#include "odds/field_chances.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// Only origins inside an undecided game's own range that the field says play there are checked;
// the test is written as an inclusion, so a NaN chance also fails it and is thrown.
void RefuseExtremeChances(const TOddsField& field, const TFieldChances& chances) {
  for (const TRunGame& game : RunGames()) {
    if (field.IsDecided(game.Round, game.Slot)) continue;
    const int level = game.Round - 1;
    for (int origin = FirstOrigin(game.Round, game.Slot);
         origin < FirstOrigin(game.Round, game.Slot + 1); ++origin) {
      if (!field.Plays(game.Round, origin)) continue;
      const double p = chances[level][origin];
      if (p >= kLowestSimulatedChance && p <= 1.0 - kLowestSimulatedChance) continue;
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.9g", p);
      throw TError::TooExtremeToSimulate(
          DescribeRecord(level, PathSlot(level, origin), field.Occupant[level][origin]) +
          " plays with a chance of " + shown + ", outside 2^-20 .. 1 - 2^-20");
    }
  }
}

// The block a game belongs to: a region's round, or the semifinals, or the final.
int BlockKey(const TRunGame& game) {
  // Rounds 5 and 6 get keys 21 and 22, each one block whatever the region; earlier rounds get one
  // key per round and region.
  if (game.Round > 4) return 16 + game.Round;
  return game.Round * kRegionCount + SlotRegion(game.Round, game.Slot);
}

void AddToBlock(const TKernelGame& game, TKernelBlock& block) {
  const int g = block.Games++;
  const int source_level = game.Round - 1;
  const int width = SlotWidth(source_level);
  const int first_a = FirstOrigin(source_level, game.SourceA - FlatSlot(source_level, 0));
  const int first_b = first_a + width;
  block.SourceA[g] = game.SourceA;
  block.SourceB[g] = game.SourceB;
  block.Target[g] = game.Target;
  // Bases are shifted back by g * width so that a table code g * width + i, as BlockThresholds
  // forms it, lands on origin first_a + i: with width 2, g = 1 and first_a = 4, BaseA is 2 and
  // code 3 reads origin 5.
  block.BaseA[g] = first_a - g * width;
  block.BaseB[g] = first_b - g * width;
}

void GroupIntoBlocks(TKernelPlan& plan, std::span<const TRunGame> played) {
  int last_key = -1;
  for (int n = 0; n < plan.GameCount; ++n) {
    const int key = BlockKey(played[n]);
    // A new block opens whenever the key differs from the previous game's, so games of one key
    // share a block only when the Run lists them consecutively.
    if (key != last_key) {
      TKernelBlock& block = plan.Blocks[plan.BlockCount++];
      block = TKernelBlock{};
      block.Round = played[n].Round;
      block.Lookup = block.Round == 1   ? kLookupByGame
                     : block.Round <= 4 ? kLookupByCode8
                                        : kLookupByCode32;
      last_key = key;
    }
    AddToBlock(plan.Games[n], plan.Blocks[plan.BlockCount - 1]);
  }
}

void FillSteps(TKernelPlan& plan) {
  const int games = plan.GameCount;
  if (games == 0) return;  // every result slot decided: nothing to walk
  // Steps run to index games inclusive: entry games repeats the last game, and the last game's
  // next is clamped to itself.
  for (int g = 0; g <= games; ++g) {
    const TKernelGame& game = plan.Games[g < games ? g : games - 1];
    const TKernelGame& next = plan.Games[g + 1 < games ? g + 1 : games - 1];
    TKernelStep& step = plan.Steps[g];
    step.NextA = next.SourceA;
    step.NextB = next.SourceB;
    step.NextRow = static_cast<std::uint32_t>(next.Round - 1) * kOrigins;
    step.AFeeds = next.SourceA == game.Target;
    step.BFeeds = next.SourceB == game.Target;
    step.Target = game.Target;
  }
}

}  // namespace

TKernelPlan BuildKernelPlan(const TOddsField& field) {
  const TFieldChances chances = PlayingChances(field);
  RefuseExtremeChances(field, chances);

  TKernelPlan plan{};
  for (int round = 1; round <= kRounds; ++round) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      // An origin that does not play a round gets threshold 0 but still carries its origin in the
      // high half.
      SetPlanThreshold(plan, round - 1, origin,
                       field.Plays(round, origin) ? DrawThreshold(chances[round - 1][origin]) : 0);
    }
  }
  for (int level = 0; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      // Level 0 slots hold their own index; higher levels take whatever the field records as
      // decided there.
      const int origin = level == 0 ? slot : field.DecidedOrigin[level][slot];
      plan.Preset[FlatSlot(level, slot)] = static_cast<std::int8_t>(origin);
    }
  }

  TRunGame played[kResultSlots];
  for (const TRunGame& game : RunGames()) {
    if (field.IsDecided(game.Round, game.Slot)) continue;
    const int source = game.Round - 1;
    played[plan.GameCount] = game;
    plan.Games[plan.GameCount++] = {static_cast<std::uint8_t>(game.Round),
                                    static_cast<std::uint8_t>(FlatSlot(source, 2 * game.Slot)),
                                    static_cast<std::uint8_t>(FlatSlot(source, 2 * game.Slot + 1)),
                                    static_cast<std::uint8_t>(FlatSlot(game.Round, game.Slot))};
  }
  GroupIntoBlocks(plan, std::span<const TRunGame>(played, plan.GameCount));
  FillSteps(plan);
  return plan;
}

std::uint32_t PlanThreshold(const TKernelPlan& plan, int round, int origin) {
  return static_cast<std::uint32_t>(plan.Side[round][origin]);
}

void SetPlanThreshold(TKernelPlan& plan, int round, int origin, std::uint32_t threshold) {
  // Origin in the high 32 bits, threshold in the low, the layout the kernels split with a shift;
  // PlanThreshold keeps only the low half.
  plan.Side[round][origin] = static_cast<std::uint64_t>(origin) << 32 | threshold;
}

void BlockThresholds(const TKernelPlan& plan, const TKernelBlock& block,
                     std::uint32_t (&a)[kBlockTableSize], std::uint32_t (&b)[kBlockTableSize]) {
  const int level = block.Round - 1;
  const int width = SlotWidth(level);
  // Every entry is cleared first, so codes past the block's last game read threshold 0.
  for (int i = 0; i < kBlockTableSize; ++i) a[i] = b[i] = 0;
  for (int g = 0; g < block.Games; ++g) {
    for (int i = 0; i < width; ++i) {
      const int code = g * width + i;
      a[code] = PlanThreshold(plan, level, block.BaseA[g] + code);
      b[code] = PlanThreshold(plan, level, block.BaseB[g] + code);
    }
  }
}

}  // namespace quintrel
