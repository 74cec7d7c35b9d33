// The single-stream kernel: one tournament at a time, the state in a register.
// A branch at each game's end would be mispredicted about once per game and
// cost more than the game's trials, so each trial is branch-free and computes
// its four possible states from its start at once. That leaves a chain of
// about 8 cycles per trial through the state, shorter than the time the
// processor needs to issue the trial's instructions: their number bounds the
// speed, which is why a contestant's origin and threshold share a register.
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

// All ones when the condition holds, else zero.
inline std::uint32_t MaskOf(bool condition) { return 0u - static_cast<std::uint32_t>(condition); }

// b where the mask is set, a elsewhere. Written as arithmetic because the
// compiler turns a ternary on these unpredictable conditions into a branch.
inline std::uint32_t Pick(std::uint32_t mask, std::uint32_t a, std::uint32_t b) {
  return a ^ ((a ^ b) & mask);
}

// Branch-free picks. The compiler turns ternaries on these conditions into
// branches, and each mispredicted one (about one per game) costs more than the
// trial itself, so on x86-64 the picks are conditional moves.
#if defined(__x86_64__)
// x > y ? if_above : otherwise.
inline std::uint32_t PickAbove(std::uint32_t x, std::uint32_t y, std::uint32_t if_above,
                               std::uint32_t otherwise) {
  asm("cmp %[y], %[x]\n\tcmova %[above], %[r]"
      : [r] "+r"(otherwise)
      : [x] "r"(x), [y] "r"(y), [above] "r"(if_above)
      : "cc");
  return otherwise;
}
// flag != 0 ? if_set : otherwise.
inline std::uint64_t PickIf(std::uint32_t flag, std::uint64_t if_set, std::uint64_t otherwise) {
  asm("test %[f], %[f]\n\tcmovnz %[set], %[r]"
      : [r] "+r"(otherwise)
      : [f] "r"(flag), [set] "r"(if_set)
      : "cc");
  return otherwise;
}
#else
inline std::uint32_t PickAbove(std::uint32_t x, std::uint32_t y, std::uint32_t if_above,
                               std::uint32_t otherwise) {
  return x > y ? if_above : otherwise;
}
inline std::uint64_t PickIf(std::uint32_t flag, std::uint64_t if_set, std::uint64_t otherwise) {
  return flag != 0 ? if_set : otherwise;
}
#endif

// A contestant as the kernel carries it: its origin in the high half, its
// threshold in the low half (a Side entry of the schedule).
inline std::uint64_t OriginOf(std::uint64_t side) { return side >> 32; }
inline std::uint32_t ThresholdOf(std::uint64_t side) { return static_cast<std::uint32_t>(side); }

// (a, b) = decided ? (a_wins ? if_a : if_b) : (a, b): one test of each flag,
// four conditional moves.
inline void MoveOn(std::uint32_t a_wins, std::uint32_t decided, std::uint64_t a_if_a,
                   std::uint64_t b_if_a, std::uint64_t a_if_b, std::uint64_t b_if_b,
                   std::uint64_t& a, std::uint64_t& b) {
#if defined(__x86_64__)
  asm("test %[a_wins], %[a_wins]\n\t"
      "cmovz %[a_if_b], %[a_if_a]\n\t"
      "cmovz %[b_if_b], %[b_if_a]\n\t"
      "test %[decided], %[decided]\n\t"
      "cmovnz %[a_if_a], %[a]\n\t"
      "cmovnz %[b_if_a], %[b]"
      : [a] "+r"(a), [b] "+r"(b), [a_if_a] "+&r"(a_if_a), [b_if_a] "+&r"(b_if_a)
      : [a_wins] "r"(a_wins), [decided] "r"(decided), [a_if_b] "rm"(a_if_b), [b_if_b] "rm"(b_if_b)
      : "cc");
#else
  if (decided != 0) {
    a = a_wins != 0 ? a_if_a : a_if_b;
    b = a_wins != 0 ? b_if_a : b_if_b;
  }
#endif
}

// The trial's draws as PlayTrials takes them: r1; r2 only when r1 succeeds
// for A (s <= ta); then r3, judged against A; r4 only when r3 fails for A. So
// r3 is the state after 3 steps or 2, and the trial ends after 2, 3 or 4. All
// four states come from s at once; only two picks wait on r1.
struct TTrial {
  std::uint32_t Next;     // the state after the trial's draws
  std::uint32_t AScores;  // 1 or 0
  std::uint32_t BScores;
};

inline TTrial PlayTrial(std::uint32_t s, std::uint32_t ta, std::uint32_t tb) {
  const std::uint32_t l1 = LcgAfter(s, kStep1);
  const std::uint32_t l2 = LcgAfter(s, kStep2);
  const std::uint32_t l3 = LcgAfter(s, kStep3);
  const std::uint32_t l4 = LcgAfter(s, kStep4);
  const std::uint32_t r3 = PickAbove(l1, ta, l2, l3);
  const std::uint32_t r4 = PickAbove(l1, ta, l3, l4);
  TTrial trial;
  trial.Next = PickAbove(r3, ta, r4, r3);
  trial.AScores = static_cast<std::uint32_t>(l1 <= ta) & static_cast<std::uint32_t>(l2 > tb);
  trial.BScores = static_cast<std::uint32_t>(r3 > ta) & static_cast<std::uint32_t>(r4 <= tb);
  return trial;
}

}  // namespace

void PlayTournamentsScalar(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  const int games = plan.GameCount;
  const TKernelSchedule& schedule = plan.Schedule;
  const std::uint64_t* sides = &schedule.Side[0][0];
  // Slot kFlatSlots takes the store of every trial that decides nothing.
  std::uint8_t held[kFlatSlots + 1];
  std::memcpy(held, plan.Preset, kFlatSlots);

  for (std::uint64_t n = 0; n < count; ++n) {
    std::uint32_t s = TournamentStartState(S, first + n);
    const TKernelGame& opening = plan.Games[0];
    std::uint64_t a = schedule.Side[opening.Round - 1][held[opening.SourceA]];
    std::uint64_t b = schedule.Side[opening.Round - 1][held[opening.SourceB]];
    // One trial per pass and no branch but the loop's: a mispredicted branch
    // at every game's end would cost more than the game's trials.
    for (const TKernelStep* step = schedule.Steps; step < schedule.Steps + games;) {
      // The next game's contestants for either winner of this one; they do
      // not depend on this trial, so they are ready when it ends.
      // Indexes are 64 bits wide so that none needs widening before use.
      const std::uint64_t origin_a = OriginOf(a);
      const std::uint64_t origin_b = OriginOf(b);
      const std::uint64_t held_a = held[step->NextA];
      const std::uint64_t held_b = held[step->NextB];
      const std::uint64_t* row = sides + step->NextRow;
      const std::uint64_t a_if_a = row[PickIf(step->AFeeds, origin_a, held_a)];
      const std::uint64_t a_if_b = row[PickIf(step->AFeeds, origin_b, held_a)];
      const std::uint64_t b_if_a = row[PickIf(step->BFeeds, origin_a, held_b)];
      const std::uint64_t b_if_b = row[PickIf(step->BFeeds, origin_b, held_b)];

      const TTrial trial = PlayTrial(s, ThresholdOf(a), ThresholdOf(b));
      s = trial.Next;
      const std::uint32_t decided = trial.AScores ^ trial.BScores;
      held[PickIf(decided, step->Target, kFlatSlots)] =
          static_cast<std::uint8_t>(PickIf(trial.AScores, origin_a, origin_b));
      step += decided;
      MoveOn(trial.AScores, decided, a_if_a, b_if_a, a_if_b, b_if_b, a, b);
    }
    // Counted once the tournament is over, off the chain of draws.
    for (int g = 0; g < games; ++g) ++counts.Won[plan.Games[g].Round][held[plan.Games[g].Target]];
    if (outcomes) {
      std::memcpy(outcomes[n].Origin, held + kFirstResultSlot, kResultSlots);
      outcomes[n].FinalState = s;
    }
  }
}

}  // namespace quintrel
