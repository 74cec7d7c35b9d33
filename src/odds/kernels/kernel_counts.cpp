#include "odds/kernels/kernel_counts.h"

namespace quintrel {

// Walks the bracket level by level with, per origin, the tournaments in which
// that origin is still in: at a game its side's winning tournaments stay in,
// and their number is the origin's count of wins at that level.
[[gnu::target("popcnt")]] void CountGameWins(const std::int8_t* preset, const TBatchWins& b_wins,
                                             std::uint64_t lanes, TKernelCounts& counts) {
  std::uint64_t in[kOrigins];
  for (std::uint64_t& tournaments : in) tournaments = lanes;
  for (int level = 1; level < kLevels; ++level) {
    const int half = SlotWidth(level - 1);  // origins per side of a game at this level
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const int flat = FlatSlot(level, slot);
      const int first = FirstOrigin(level, slot);
      const int decided = preset[flat];
      if (decided >= 0) {
        for (int origin = first; origin < first + 2 * half; ++origin) {
          in[origin] = origin == decided ? lanes : 0;
        }
        continue;
      }
      const std::uint64_t b_won = b_wins[flat - kFirstResultSlot];
      for (int origin = first; origin < first + 2 * half; ++origin) {
        in[origin] &= origin < first + half ? ~b_won : b_won;
        counts.Won[level][origin] += static_cast<std::uint64_t>(__builtin_popcountll(in[origin]));
      }
    }
  }
}

void PlanVectorCount(const std::int8_t* preset, TVectorCountPlan& count_plan) {
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      const int decided = preset[FlatSlot(level, PathSlot(level, origin))];
      const bool a_side = (PathSlot(level - 1, origin) & 1) == 0;
      count_plan.ASide[level - 1][origin] = a_side ? ~0ull : 0;
      count_plan.Decided[level - 1][origin] = decided >= 0 ? ~0ull : 0;
      count_plan.Preset[level - 1][origin] = decided == origin ? ~0ull : 0;
    }
  }
}

}  // namespace quintrel
