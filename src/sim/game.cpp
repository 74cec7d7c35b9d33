#include "sim/game.h"

#include <cmath>
#include <numbers>

#include "data/error.h"
#include "data/instruction_set.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"

namespace quintrel {

namespace {

// The hardware does not trap a zero divisor, so it is caught here and raised
// as the runtime's floating-point error would be. No other step of the chance
// can fault: every divisor below is an integer, so each quotient is at most
// 2^31 in magnitude and X * Y stays far below the double range.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseZeroDivisor(std::int32_t dividend) {
  if (dividend == 0) throw TError::InvalidOperation();
  throw TError::DivisionByZero();
}

// The chance once both divisors are known not to be zero. One formula for
// WinChance and WinChances, so that a chance computed many at a time is the
// same double as one computed alone (each step an IEEE operation, nothing
// contracted or reordered).
[[gnu::always_inline]] inline double ChanceFormula(std::int32_t Rank, std::int32_t Wins,
                                                   std::int32_t Losses) {
  const std::int32_t n = WrapAdd(WrapAdd(Wins, Losses), 2);
  const double d = static_cast<double>(WrapAdd(Rank, 1)) / 19.0;
  const double e = static_cast<double>(Rank) / static_cast<double>(WrapAdd(Wins, 31));
  const double g = 1.0 - static_cast<double>(Wins) / static_cast<double>(n);
  const double f = static_cast<double>(Losses) / static_cast<double>(n) / 2.0;
  const double k = 1.0 / std::sqrt(std::numbers::pi);
  const double q = k * k;
  const double x = q + 2.0 * (d * d + e * e);
  const double y = q + 2.0 * (g * g + f * f);
  return q / std::sqrt(x * y);
}

// The largest value NextReal gives: (2^32 - 1) / 2^32.
constexpr double kLargestDraw = 4294967295.0 / 4294967296.0;

// Lowered only by the guard's own tests.
std::uint64_t void_trial_limit = kVoidTrialLimit;

}  // namespace

double WinChance(std::int32_t Rank, std::int32_t Wins, std::int32_t Losses) {
  // The divisions in the formula's order: Rank / (Wins + 31) first, then
  // Wins / N (19 is never zero).
  if (WrapAdd(Wins, 31) == 0) RaiseZeroDivisor(Rank);
  if (WrapAdd(WrapAdd(Wins, Losses), 2) == 0) RaiseZeroDivisor(Wins);
  return ChanceFormula(Rank, Wins, Losses);
}

namespace {

// Independent chances, so the compiler computes several per instruction: two
// at the portable level, four where AVX2 runs (the divisions and square
// roots bound the time). Both compute each chance with the same operations.
void ChancesOf(const std::int32_t* Rank, const std::int32_t* Wins, const std::int32_t* Losses,
               int count, double* chances) {
  for (int i = 0; i < count; ++i) chances[i] = ChanceFormula(Rank[i], Wins[i], Losses[i]);
}

#if defined(QUINTREL_X86_ISAS)
[[gnu::target("avx2")]] void ChancesOfAvx2(const std::int32_t* Rank, const std::int32_t* Wins,
                                           const std::int32_t* Losses, int count, double* chances) {
  for (int i = 0; i < count; ++i) chances[i] = ChanceFormula(Rank[i], Wins[i], Losses[i]);
}
#endif

}  // namespace

bool WinChances(const std::int32_t* Rank, const std::int32_t* Wins, const std::int32_t* Losses,
                int count, double* chances) {
  bool divisible = true;
  for (int i = 0; i < count; ++i) {
    divisible &= WrapAdd(Wins[i], 31) != 0 && WrapAdd(WrapAdd(Wins[i], Losses[i]), 2) != 0;
  }
  if (!divisible) return false;
#if defined(QUINTREL_X86_ISAS)
  if (Runs(TIsa::Avx2)) {
    ChancesOfAvx2(Rank, Wins, Losses, count, chances);
    return true;
  }
#endif
  ChancesOf(Rank, Wins, Losses, count, chances);
  return true;
}

double DecisiveTrialChance(double pA, double pB) {
  const double a = pA * (1 - pB);
  const double b = (1 - pA) * pB;
  return a * (1 - b) + b * (1 - a);
}

// Every draw is at most the largest draw: both teams succeed on every draw,
// so r2 never beats pB and r3 never beats pA, and every trial is void.
bool GameCanNeverEnd(double pA, double pB) { return pA >= kLargestDraw && pB >= kLargestDraw; }

void PlayGame(std::int32_t& SlotA, std::int32_t& SlotB) {
  // Both chances first: a record without a chance fails before anything is drawn.
  const double pA = WinChance(TeamA.Rank, TeamA.Wins, TeamA.Losses);
  const double pB = WinChance(TeamB.Rank, TeamB.Wins, TeamB.Losses);
  PlayTrials(pA, pB, SlotA, SlotB);
}

void PlayTrials(double pA, double pB, std::int32_t& SlotA, std::int32_t& SlotB) {
  if (GameCanNeverEnd(pA, pB)) throw TError::GameUndecided();
  const std::uint64_t limit = void_trial_limit;
  std::uint64_t void_trials = 0;
  for (;;) {
    // The draw order is part of the game's definition: r2 only after a
    // successful r1, r4 only after a failed r3, and r3 is judged against pA.
    bool a_scores = false;
    bool b_scores = false;
    if (NextReal() <= pA) a_scores = NextReal() > pB;
    if (NextReal() > pA) b_scores = NextReal() <= pB;
    if (a_scores == b_scores) {  // a void trial
      // Each trial is decided by the state it starts from alone. After more
      // trials than there are states, one start state has come twice: the
      // trials go round a cycle of void trials for ever.
      if (++void_trials > limit) throw TError::GameUndecided();
      continue;
    }
    if (a_scores) {
      SlotB = 0;
    } else {
      SlotA = 0;
    }
    return;
  }
}

void SetVoidTrialLimit(std::uint64_t limit) {
  void_trial_limit = limit == 0 ? kVoidTrialLimit : limit;
}

}  // namespace quintrel
