// The portable level's kernel: one tournament at a time, the state in a
// register, in plain C++ and, on x86-64, with each trial one block of assembly
// (the build that plays at this level there).
// A branch at each game's end would be mispredicted about once per game and
// cost more than the game's trials, so each trial is branch-free and computes
// its four possible states from its start at once. What bounds the speed is
// then the number of instructions per trial (about 50 on x86-64), close to the
// chain through the state and the next thresholds (about 10 cycles per trial),
// which is why a contestant's origin and threshold share a register and a
// trial is one block of assembly there.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/lcg_jump.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

namespace {

constexpr TLcgJump kStep1 = LcgJump(1);
constexpr TLcgJump kStep2 = LcgJump(2);
constexpr TLcgJump kStep3 = LcgJump(3);
constexpr TLcgJump kStep4 = LcgJump(4);

// The pass below reads the step records by offset.
static_assert(sizeof(TKernelStep) == 24 && offsetof(TKernelStep, NextA) == 0 &&
              offsetof(TKernelStep, NextB) == 4 && offsetof(TKernelStep, NextRow) == 8 &&
              offsetof(TKernelStep, AFeeds) == 12 && offsetof(TKernelStep, BFeeds) == 16 &&
              offsetof(TKernelStep, Target) == 20);

// A contestant as the kernel carries it: its origin in the high half, its
// threshold in the low half (a Side entry of the schedule).
//
// One pass: one trial of the game at step between contestants a and b from
// state s, then, when the trial decides the game, its winner's origin stored
// in held and a, b and step moved on to the next game (the winner taking its
// place there when this game feeds it). A trial that decides nothing stores
// into the spare slot held[kFlatSlots].
//
// The trial's draws as PlayTrials takes them: r1; r2 only when r1 succeeds
// for A (s <= ta); then r3, judged against A; r4 only when r3 fails for A. So
// r3 is the state after 3 steps or 2, and the trial ends after 2, 3 or 4. All
// four states come from s at once; only two picks wait on r1.
#if defined(__x86_64__)
// In one block of assembly so that every flag is tested once and nothing is
// spilled: the compiler's version took half as many instructions again.
inline void PlayPassAssembly(std::uint32_t& s, std::uint64_t& a, std::uint64_t& b,
                             const TKernelStep*& step, std::uint8_t* held,
                             const std::uint64_t* sides) {
  std::uint64_t l1, l2, l3, l4, x, y, d;
  asm("imull %[m1], %k[s], %k[l1]\n\t"
      "addl %[c1], %k[l1]\n\t"
      "imull %[m2], %k[s], %k[l2]\n\t"
      "addl %[c2], %k[l2]\n\t"
      "imull %[m3], %k[s], %k[l3]\n\t"
      "addl %[c3], %k[l3]\n\t"
      "imull %[m4], %k[s], %k[l4]\n\t"
      "addl %[c4], %k[l4]\n\t"
      "xorl %k[x], %k[x]\n\t"
      "xorl %k[y], %k[y]\n\t"
      "xorl %k[d], %k[d]\n\t"
      "cmpl %k[a], %k[l1]\n\t"     // r1 against ta
      "setbe %b[x]\n\t"            // A's r1 succeeds
      "cmoval %k[l3], %k[l4]\n\t"  // r4 = r1 failed ? l3 : l4
      "cmoval %k[l2], %k[l3]\n\t"  // r3 = r1 failed ? l2 : l3
      "cmpl %k[b], %k[l2]\n\t"     // r2 against tb
      "seta %b[y]\n\t"             // B's r2 fails
      "andl %k[y], %k[x]\n\t"      // x: A scores
      "cmpl %k[a], %k[l3]\n\t"     // r3 against ta
      "seta %b[d]\n\t"             // A's r3 fails: r4 is drawn
      "movl %k[l3], %k[s]\n\t"
      "cmoval %k[l4], %k[s]\n\t"  // the state after the trial
      "cmpl %k[b], %k[l4]\n\t"    // r4 against tb
      "setbe %b[y]\n\t"           // B's r4 succeeds
      "andl %k[y], %k[d]\n\t"     // d: B scores
      "xorl %k[x], %k[d]\n\t"     // d: one side scored, the game is decided
      "movq %[a], %[l1]\n\t"
      "testl %k[x], %k[x]\n\t"
      "cmovzq %[b], %[l1]\n\t"      // the winner, should the game be decided
      "shrq $32, %[l1]\n\t"         // its origin
      "movl (%[step]), %k[l2]\n\t"  // the next game's A: the slot's holder,
      "movzbl (%[held],%[l2]), %k[l2]\n\t"
      "cmpl $0, 12(%[step])\n\t"  // or the winner when this game feeds it
      "cmovneq %[l1], %[l2]\n\t"
      "movl 4(%[step]), %k[l3]\n\t"  // the same for its B
      "movzbl (%[held],%[l3]), %k[l3]\n\t"
      "cmpl $0, 16(%[step])\n\t"
      "cmovneq %[l1], %[l3]\n\t"
      "movl 8(%[step]), %k[l4]\n\t"  // the next game's round's Side row
      "leaq (%[sides],%[l4],8), %[l4]\n\t"
      "movl %[spare], %k[y]\n\t"
      "testl %k[d], %k[d]\n\t"
      "cmovnzq (%[l4],%[l2],8), %[a]\n\t"
      "cmovnzq (%[l4],%[l3],8), %[b]\n\t"
      "cmovnzl 20(%[step]), %k[y]\n\t"  // this game's slot, or the spare one
      "movb %b[l1], (%[held],%[y])\n\t"
      "leaq (%[d],%[d],2), %[d]\n\t"
      "leaq (%[step],%[d],8), %[step]"
      : [s] "+r"(s), [a] "+r"(a), [b] "+r"(b), [step] "+r"(step), [l1] "=&r"(l1), [l2] "=&r"(l2),
        [l3] "=&r"(l3), [l4] "=&r"(l4), [x] "=&r"(x), [y] "=&r"(y), [d] "=&r"(d)
      : [held] "r"(held), [sides] "r"(sides), [spare] "i"(kFlatSlots),
        [m1] "i"(static_cast<std::int32_t>(kStep1.Multiplier)),
        [c1] "i"(static_cast<std::int32_t>(kStep1.Increment)),
        [m2] "i"(static_cast<std::int32_t>(kStep2.Multiplier)),
        [c2] "i"(static_cast<std::int32_t>(kStep2.Increment)),
        [m3] "i"(static_cast<std::int32_t>(kStep3.Multiplier)),
        [c3] "i"(static_cast<std::int32_t>(kStep3.Increment)),
        [m4] "i"(static_cast<std::int32_t>(kStep4.Multiplier)),
        [c4] "i"(static_cast<std::int32_t>(kStep4.Increment))
      : "cc", "memory");
}
#endif

// Picks without a branch: the compiler turned plain ?: here into jumps taken
// at random, each mispredicted half the time. A condition is a mask (all ones
// or none), so that one mask serves every pick it decides.
inline std::uint64_t Select(std::uint64_t mask, std::uint64_t taken, std::uint64_t other) {
  return other ^ ((taken ^ other) & mask);
}

// All ones when x > y, else none: the borrow of y - x in 64 bits, spread by
// the sign's shift (two instructions where a compare, its flag, widening and
// negating take four).
inline std::uint64_t MaskAbove(std::uint32_t x, std::uint32_t y) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::uint64_t{y} - x) >> 63);
}

// The same pass in plain C++: the pass of every other processor, and built and
// tested beside the assembly on x86-64. Every value is read whether or not the
// game ended, and a trial that decides nothing stores into the spare slot.
inline void PlayPassPortable(std::uint32_t& s, std::uint64_t& a, std::uint64_t& b,
                             const TKernelStep*& step, std::uint8_t* held,
                             const std::uint64_t* sides) {
  const auto ta = static_cast<std::uint32_t>(a);
  const auto tb = static_cast<std::uint32_t>(b);
  const std::uint32_t l1 = LcgAfter(s, kStep1);
  const std::uint32_t l2 = LcgAfter(s, kStep2);
  const std::uint32_t l3 = LcgAfter(s, kStep3);
  const std::uint32_t l4 = LcgAfter(s, kStep4);
  const std::uint64_t r1_fails = MaskAbove(l1, ta);
  const auto r3 = static_cast<std::uint32_t>(Select(r1_fails, l2, l3));
  const auto r4 = static_cast<std::uint32_t>(Select(r1_fails, l3, l4));
  const std::uint64_t r3_fails = MaskAbove(r3, ta);
  s = static_cast<std::uint32_t>(Select(r3_fails, r4, r3));
  const std::uint64_t a_scores = ~r1_fails & MaskAbove(l2, tb);
  const std::uint64_t b_scores = r3_fails & ~MaskAbove(r4, tb);
  const std::uint64_t decided = a_scores ^ b_scores;
  // The next game's contestants as either side's win would make them, read
  // while the trial is still being judged: once it is, two picks remain.
  const std::uint64_t* row = sides + step->NextRow;
  const std::uint64_t held_a = row[held[step->NextA]];
  const std::uint64_t held_b = row[held[step->NextB]];
  const std::uint64_t a_wins = row[a >> 32];
  const std::uint64_t b_wins = row[b >> 32];
  const std::uint64_t won = Select(a_scores, a_wins, b_wins);
  held[Select(decided, step->Target, kFlatSlots)] =
      static_cast<std::uint8_t>(Select(a_scores, a, b) >> 32);
  a = Select(decided, Select(0 - std::uint64_t{step->AFeeds}, won, held_a), a);
  b = Select(decided, Select(0 - std::uint64_t{step->BFeeds}, won, held_b), b);
  step += decided & 1;
}

using TPass = void (*)(std::uint32_t& s, std::uint64_t& a, std::uint64_t& b,
                       const TKernelStep*& step, std::uint8_t* held, const std::uint64_t* sides);

template <TPass kPass>
void PlayTournamentsOneByOne(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                             std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  const int games = plan.GameCount;
  const std::uint64_t* sides = &plan.Side[0][0];
  // Slot kFlatSlots takes the store of every trial that decides nothing.
  std::uint8_t held[kFlatSlots + 1];
  std::memcpy(held, plan.Preset, kFlatSlots);

  for (std::uint64_t n = 0; n < count; ++n) {
    std::uint32_t s = TournamentStartState(S, first + n);
    const TKernelGame& opening = plan.Games[0];
    std::uint64_t a = plan.Side[opening.Round - 1][held[opening.SourceA]];
    std::uint64_t b = plan.Side[opening.Round - 1][held[opening.SourceB]];
    // One trial per pass and no branch but the loop's: a mispredicted branch
    // at every game's end would cost more than the game's trials.
    const TKernelStep* step = plan.Steps;
    while (step < plan.Steps + games) kPass(s, a, b, step, held, sides);
    // Counted once the tournament is over, off the chain of draws.
    for (int g = 0; g < games; ++g) ++counts.Won[plan.Games[g].Round][held[plan.Games[g].Target]];
    if (outcomes) {
      std::memcpy(outcomes[n].Origin, held + kFirstResultSlot, kResultSlots);
      outcomes[n].FinalState = s;
    }
  }
}

}  // namespace

#if defined(__x86_64__)
void PlayTournamentsAssembly(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                             std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  PlayTournamentsOneByOne<PlayPassAssembly>(plan, S, first, count, counts, outcomes);
}
#endif

void PlayTournamentsPortable(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                             std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  PlayTournamentsOneByOne<PlayPassPortable>(plan, S, first, count, counts, outcomes);
}

}  // namespace quintrel
