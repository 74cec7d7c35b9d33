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
inline std::uint32_t PickIf(std::uint32_t flag, std::uint32_t if_set, std::uint32_t otherwise) {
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
inline std::uint32_t PickIf(std::uint32_t flag, std::uint32_t if_set, std::uint32_t otherwise) {
  return flag != 0 ? if_set : otherwise;
}
#endif

// The trial's draws as PlayTrials takes them: r1; r2 only when r1 succeeds
// for A (s <= ta); then r3, judged against A; r4 only when r3 fails for A. So
// r3 is the state after 3 steps or 2, and the trial ends after 2, 3 or 4. All
// four states come from s at once; only two picks wait on r1.
// value = decided ? (a_wins ? if_a : if_b) : value.
inline void MoveOn(std::uint32_t a_wins, std::uint32_t decided, std::uint32_t if_a,
                   std::uint32_t if_b, std::uint32_t& value) {
#if defined(__x86_64__)
  asm("test %[a_wins], %[a_wins]\n\t"
      "cmovz %[if_b], %[if_a]\n\t"
      "test %[decided], %[decided]\n\t"
      "cmovnz %[if_a], %[value]"
      : [value] "+r"(value), [if_a] "+&r"(if_a)
      : [a_wins] "r"(a_wins), [decided] "r"(decided), [if_b] "rm"(if_b)
      : "cc");
#else
  value = decided != 0 ? (a_wins != 0 ? if_a : if_b) : value;
#endif
}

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

// What a trial needs to know of its game, and of the game after it, to move on
// without a branch when the game ends: arrays by game index, the last entry a
// copy of the one before it.
struct TSchedule {
  std::uint32_t Target[kResultSlots + 1];
  std::uint32_t NextA[kResultSlots + 1];  // the next game's contestants' slots
  std::uint32_t NextB[kResultSlots + 1];
  std::uint32_t NextRow[kResultSlots + 1];  // its round's first threshold
  std::uint32_t AFeeds[kResultSlots + 1];   // 1 when this game's winner is its A
  std::uint32_t BFeeds[kResultSlots + 1];
};

TSchedule MakeSchedule(const TKernelPlan& plan) {
  TSchedule schedule;
  const int games = plan.GameCount;
  for (int g = 0; g <= games; ++g) {
    const TKernelGame& game = plan.Games[g < games ? g : games - 1];
    const TKernelGame& next = plan.Games[g + 1 < games ? g + 1 : games - 1];
    schedule.Target[g] = game.Target;
    schedule.NextA[g] = next.SourceA;
    schedule.NextB[g] = next.SourceB;
    schedule.NextRow[g] = static_cast<std::uint32_t>(next.Round - 1) * 64u;
    schedule.AFeeds[g] = next.SourceA == game.Target;
    schedule.BFeeds[g] = next.SourceB == game.Target;
  }
  return schedule;
}

}  // namespace

void PlayTournamentsScalar(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  const int games = plan.GameCount;
  const TSchedule schedule = MakeSchedule(plan);
  const std::uint32_t* threshold = &plan.Threshold[0][0];
  // Slot kFlatSlots takes the store of every trial that decides nothing.
  std::uint8_t held[kFlatSlots + 1];
  std::memcpy(held, plan.Preset, kFlatSlots);

  for (std::uint64_t n = 0; n < count; ++n) {
    std::uint32_t s = TournamentStartState(S, first + n);
    const TKernelGame& opening = plan.Games[0];
    std::uint32_t a = held[opening.SourceA];
    std::uint32_t b = held[opening.SourceB];
    std::uint32_t ta = plan.Threshold[opening.Round - 1][a];
    std::uint32_t tb = plan.Threshold[opening.Round - 1][b];
    // One trial per pass and no branch but the loop's: a mispredicted branch
    // at every game's end would cost more than the game's trials.
    for (std::uint32_t g = 0; g < static_cast<std::uint32_t>(games);) {
      // The next game's contestants and thresholds for either winner of this
      // one; they do not depend on this trial, so they are ready when it ends.
      const std::uint32_t held_a = held[schedule.NextA[g]];
      const std::uint32_t held_b = held[schedule.NextB[g]];
      const std::uint32_t* row = threshold + schedule.NextRow[g];
      const std::uint32_t next_a_if_a = PickIf(schedule.AFeeds[g], a, held_a);
      const std::uint32_t next_a_if_b = PickIf(schedule.AFeeds[g], b, held_a);
      const std::uint32_t next_b_if_a = PickIf(schedule.BFeeds[g], a, held_b);
      const std::uint32_t next_b_if_b = PickIf(schedule.BFeeds[g], b, held_b);
      const std::uint32_t next_ta_if_a = row[next_a_if_a];
      const std::uint32_t next_ta_if_b = row[next_a_if_b];
      const std::uint32_t next_tb_if_a = row[next_b_if_a];
      const std::uint32_t next_tb_if_b = row[next_b_if_b];

      const TTrial trial = PlayTrial(s, ta, tb);
      s = trial.Next;
      const std::uint32_t decided = trial.AScores ^ trial.BScores;
      held[PickIf(decided, schedule.Target[g], kFlatSlots)] =
          static_cast<std::uint8_t>(PickIf(trial.AScores, a, b));
      g += decided;
      MoveOn(trial.AScores, decided, next_a_if_a, next_a_if_b, a);
      MoveOn(trial.AScores, decided, next_b_if_a, next_b_if_b, b);
      MoveOn(trial.AScores, decided, next_ta_if_a, next_ta_if_b, ta);
      MoveOn(trial.AScores, decided, next_tb_if_a, next_tb_if_b, tb);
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
