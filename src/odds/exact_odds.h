// Tournament odds: for every entrant of the field, the chance of reaching each
// result table, computed exactly from the game model's closed form.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/instruction_set.h"
#include "sim/odds_field.h"

namespace quintrel {

// The tables an entrant can reach, in round order: Last32, Last16, Last8,
// FinalFour, Finalists, Champion (levels 1 to 6).
inline constexpr int kOddsTables = 6;
using TReach = std::array<double, kOddsTables>;

struct TOdds {
  // Per entrant of the field (same order): the probability of reaching each
  // table. Each column adds up to the table's number of slots.
  std::vector<TReach> Reach;
};

// Per level and origin: the probability that the origin holds its slot.
using TSlotHeld = std::array<std::array<double, kOrigins>, kLevels>;

// The odds from the slots' distributions: each origin's probability at a level
// credited to the entrant it is there (EntrantOf), where it can be there
// (Possible). Cannot fail.
TOdds CreditEntrants(const TOddsField& field, const TSlotHeld& held);

// The exact odds of the field by a dynamic program over the bracket: each
// slot's distribution over its possible occupants, a game won with
// GameWinChance of the two records' chances, Wins raised for every round won.
// Fails as PlayingChances does (a record without a chance, a game that could
// never end), naming the record's table and slot. Touches no global state.
TOdds ExactOdds(const TOddsField& field);

// The instruction-set level of the exact and what-if odds' passes: AVX2 where
// it runs (data/instruction_set.h), else portable. Both levels give the same
// doubles to the last bit (each lane is one double operation, in the same
// order); tests compare them under a TScopedIsaCeiling.
TIsa ExactOddsIsa();

}  // namespace quintrel
