// Every pairing of every game still to play: A's chance to beat B for each A
// under the game's first source slot and each B under its second, worked out
// four pairs per instruction where AVX2 runs, with the same doubles as
// GameWinChance everywhere. The what-if passes read them again and again.
#pragma once

#include <array>

#include "odds/field_chances.h"
#include "sim/odds_field.h"
#include "sim/pair_chances.h"

namespace quintrel {

// By level, slot, A's index and B's index within their sides: level L has
// 64 >> L games of 4^(L-1) pairings, 2016 in all.
inline constexpr int kPairings = 2016;
using TPairings = std::array<double, kPairings>;

// Where the pairings of a level's slot start.
constexpr int PairingIndex(int level, int slot) {
  const int width = 1 << (level - 1);
  return 32 * ((1 << (level - 1)) - 1) + slot * width * width;
}

// Fills the pairings of every game the field leaves undecided (a decided
// slot's are left as they were). An origin that cannot play has chance 0:
// its pairings are 0, so that no 0 / 0 reaches a pass. Cannot fail.
void PairGames(const TOddsField& field, const TFieldChances& chances, TPairings& w);

// The same under a pairwise game model: each pairing is chances.Win of the
// two origins, 0 for an origin that cannot be there. Cannot fail.
void PairGames(const TOddsField& field, const TPairChances& chances, TPairings& w);

}  // namespace quintrel
