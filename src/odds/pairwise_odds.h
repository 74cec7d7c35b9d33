// Tournament odds under a pairwise game model (sim/pair_chances.h): a team
// keeps its strength through the rounds, so every game's chance comes from a
// table by origin pair instead of the records' per-trial chances.
#pragma once

#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "sim/pair_chances.h"

namespace quintrel {

// The exact odds of the field when origin a beats origin b with chance
// chances.Win[a][b]: each slot's distribution over its possible occupants,
// level by level, a decided slot holding its origin for certain, the
// entrants credited as ExactOdds credits them (so that SlotChances and
// BestBracket work on the result unchanged). Cannot fail.
TOdds ExactOddsPairwise(const TOddsField& field, const TPairChances& chances);

}  // namespace quintrel
