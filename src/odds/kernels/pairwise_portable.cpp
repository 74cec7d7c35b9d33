// The pairwise kernel in plain C++: one tournament at a time, game by game in
// the Run's order, each game one step of the random source. It runs on every
// processor and is the reference the vector builds are checked against.
#include <cstring>

#include "data/lcg_jump.h"
#include "odds/kernels/pairwise_kernel.h"

namespace quintrel {

void PlayPairwisePortable(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                          std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  std::uint8_t held[kFlatSlots];
  std::memcpy(held, plan.Preset, kFlatSlots);  // played slots are written before they are read
  const TLcgJump step = LcgJump(1);
  for (std::uint64_t n = 0; n < count; ++n) {
    std::uint32_t s = TournamentStartState(S, first + n);
    for (int g = 0; g < plan.GameCount; ++g) {
      const TPairwiseGame& game = plan.Games[g];
      s = LcgAfter(s, step);
      const int a = held[game.SourceA];
      const int b = held[game.SourceB];
      const int width = 1 << (game.Round - 1);
      const std::uint32_t t = plan.Threshold[game.Table + (a % width) * width + b % width];
      const std::uint32_t draw = s < kTopComparedDraw ? s : kTopComparedDraw;
      const int winner = draw < t ? a : b;
      held[game.Target] = static_cast<std::uint8_t>(winner);
      ++counts.Won[game.Round][winner];
    }
    if (outcomes) {
      std::memcpy(outcomes[n].Origin, held + kFirstResultSlot, kResultSlots);
      outcomes[n].FinalState = s;
    }
  }
}

}  // namespace quintrel
