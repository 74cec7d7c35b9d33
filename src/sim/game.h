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

// WinChance of count records at once (the same doubles, several per
// instruction): chances[i] of Rank[i], Wins[i], Losses[i]. Returns false, with
// chances unspecified, when some record has a zero divisor; WinChance record by
// record then raises the right error for the first.
bool WinChances(const std::int32_t* Rank, const std::int32_t* Wins, const std::int32_t* Losses,
                int count, double* chances);

// Plays TeamA against TeamB. Both slot numbers must be nonzero; afterwards the
// loser's is 0 and the winner's unchanged. On a floating-point error neither
// changes and nothing is drawn. A game that can never end raises "Game cannot
// be decided" as PlayTrials says.
void PlayGame(std::int32_t& SlotA, std::int32_t& SlotB);

// The chance that A wins a game whose per-trial chances are pA and pB: with
// a = pA (1 - pB) and b = (1 - pA) pB the chances that a trial goes to A or
// to B, it is a (1 - b) / (a (1 - b) + b (1 - a)). Equal chances give 1/2.
// pA and pB lie in (0, 1), as WinChance gives them. A template so that the
// exact odds evaluate it for several pairs per instruction (TReal a vector of
// doubles), each pair with the operations of one.
template <typename TReal>
[[gnu::always_inline]] inline TReal GameWinChanceOf(TReal pA, TReal pB) {
  const TReal a = pA * (1 - pB);
  const TReal b = (1 - pA) * pB;
  return a * (1 - b) / (a * (1 - b) + b * (1 - a));
}
inline double GameWinChance(double pA, double pB) { return GameWinChanceOf(pA, pB); }

// The chance that one trial of a game between per-trial chances pA and pB
// decides it: a (1 - b) + b (1 - a), with a and b as for GameWinChance. A
// game takes 1 / that many trials on average.
double DecisiveTrialChance(double pA, double pB);

// True when no trial between chances pA and pB can ever be decided: both are
// at least the largest draw, (2^32 - 1) / 2^32.
bool GameCanNeverEnd(double pA, double pB);

// The trials of one game between chances pA and pB, as PlayGame runs them,
// until a trial in which exactly one side scores. A game that can never end
// raises the error "Game cannot be decided" (kind Game) with neither slot
// changed: at once, before any draw, when both chances are at least the
// largest draw, (2^32 - 1) / 2^32, so that no trial can be decided; otherwise
// once more than 2^32 trials in a row were void, the draws made standing. A
// trial depends on nothing but the generator state it starts from, and there
// are 2^32 states: such a game has come back to a start state and goes round
// the same void trials for ever. Every game that can end is played as before,
// to the same outcome with the same draws.
void PlayTrials(double pA, double pB, std::int32_t& SlotA, std::int32_t& SlotB);

// A draw r = s * 2^-32 succeeds against a chance p (r <= p) exactly when
// s <= floor(p * 2^32); a chance of 1 or more lets every draw succeed.
constexpr std::uint32_t DrawThreshold(double p) {
  if (!(p >= 0.0)) return 0;  // no chance arrives here; NaN stays harmless
  if (p >= 1.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(p * 4294967296.0);
}

// The void trials after which PlayTrials gives up: 2^32.
inline constexpr std::uint64_t kVoidTrialLimit = std::uint64_t{1} << 32;

// Test seam: lowers the number of void trials after which PlayTrials gives up
// (0 restores kVoidTrialLimit). A lowered limit also stops games that would
// end, so only tests of the guard itself lower it.
void SetVoidTrialLimit(std::uint64_t limit);

}  // namespace quintrel
