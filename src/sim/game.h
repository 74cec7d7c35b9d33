// The game model: a team's per-trial chance from its rank and record, and one
// game decided by trials on draws from the random source.
#pragma once

#include <cstdint>

namespace quintrel {

// The per-trial chance of a team: 1 / sqrt((1 + 2 pi (d^2 + e^2)) (1 + 2 pi
// (g^2 + f^2))) with d = (R + 1) / 19, e = R / (W + 31), g = 1 - W / N,
// f = L / N / 2 and N = W + L + 2 (a wrapping 32-bit sum).
// A zero divisor raises the floating-point error: "Floating point division by
// zero", or "Invalid floating point operation" for 0 / 0.
double WinChance(std::int32_t Rank, std::int32_t Wins, std::int32_t Losses);

// Plays TeamA against TeamB. Both slot numbers must be nonzero; afterwards the
// loser's is 0 and the winner's unchanged. On a floating-point error neither
// changes and nothing is drawn.
void PlayGame(std::int32_t& SlotA, std::int32_t& SlotB);

// The chance that A wins a game whose per-trial chances are pA and pB: with
// a = pA (1 - pB) and b = (1 - pA) pB the chances that a trial goes to A or
// to B, it is a (1 - b) / (a (1 - b) + b (1 - a)). Equal chances give 1/2.
// pA and pB lie in (0, 1), as WinChance gives them. Inline: the exact odds
// evaluate it for thousands of pairs in a loop the compiler vectorises.
inline double GameWinChance(double pA, double pB) {
  const double a = pA * (1 - pB);
  const double b = (1 - pA) * pB;
  return a * (1 - b) / (a * (1 - b) + b * (1 - a));
}

// The trials of one game between chances pA and pB, as PlayGame runs them.
void PlayTrials(double pA, double pB, std::int32_t& SlotA, std::int32_t& SlotB);

}  // namespace quintrel
