// The single-stream kernel: one tournament at a time, the state in a register.
// Its speed is bounded by the chain of dependent steps through the state and
// by the one mispredicted branch at the end of each game, so each trial is
// branch-free and computes its four possible states from its start at once.
#include <cstdint>
#include <cstring>

#include "sim/lcg_jump.h"
#include "sim/sim_kernel.h"

namespace quintrel {

namespace {

constexpr TLcgJump kStep1 = LcgJump(1);
constexpr TLcgJump kStep2 = LcgJump(2);
constexpr TLcgJump kStep3 = LcgJump(3);
constexpr TLcgJump kStep4 = LcgJump(4);

// The trials of one game between thresholds ta and tb, exactly as PlayTrials
// draws them; true when A wins. A trial draws r1; r2 only when r1 succeeds for
// A; then r3 (judged against A); r4 only when r3 fails for A. So r3 is the
// state after 3 steps or 2, and the trial ends after 2, 3 or 4 steps.
inline bool PlayOneGame(std::uint32_t& s, std::uint32_t ta, std::uint32_t tb) {
  for (;;) {
    const std::uint32_t l1 = LcgAfter(s, kStep1);
    const std::uint32_t l2 = LcgAfter(s, kStep2);
    const std::uint32_t l3 = LcgAfter(s, kStep3);
    const std::uint32_t l4 = LcgAfter(s, kStep4);
    const bool r2_drawn = l1 <= ta;
    const bool a_scores = r2_drawn & (l2 > tb);
    // Both cases of r3 at once, so that only the last select waits on r1.
    const bool r4_drawn_after_r2 = l3 > ta;
    const bool r4_drawn_without_r2 = l2 > ta;
    const bool b_after_r2 = r4_drawn_after_r2 & (l4 <= tb);
    const bool b_without_r2 = r4_drawn_without_r2 & (l3 <= tb);
    const bool b_scores = r2_drawn ? b_after_r2 : b_without_r2;
    const std::uint32_t end_after_r2 = r4_drawn_after_r2 ? l4 : l3;
    const std::uint32_t end_without_r2 = r4_drawn_without_r2 ? l3 : l2;
    s = r2_drawn ? end_after_r2 : end_without_r2;
    if (a_scores != b_scores) return a_scores;
  }
}

}  // namespace

void PlayTournamentsScalar(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  std::uint8_t held[kFlatSlots];
  std::memcpy(held, plan.Preset, sizeof held);
  for (std::uint64_t n = 0; n < count; ++n) {
    std::uint32_t s = TournamentStartState(S, first + n);
    for (int g = 0; g < plan.GameCount; ++g) {
      const TKernelGame& game = plan.Games[g];
      const std::uint32_t* threshold = plan.Threshold[game.Round - 1];
      const std::uint8_t a = held[game.SourceA];
      const std::uint8_t b = held[game.SourceB];
      const std::uint8_t winner = PlayOneGame(s, threshold[a], threshold[b]) ? a : b;
      held[game.Target] = winner;
      ++counts.Won[game.Round][winner];
    }
    if (outcomes) {
      std::memcpy(outcomes[n].Origin, held + kFirstResultSlot, kResultSlots);
      outcomes[n].FinalState = s;
    }
  }
}

}  // namespace quintrel
