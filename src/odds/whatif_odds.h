// Exact tournament odds under what-if conditions (see conditions.h): the
// locks as decided slots, the outs as a condition on the whole tournament,
// and the chance of the scenario before any condition is applied.
#pragma once

#include <functional>
#include <span>

#include "odds/conditions.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "sim/pair_chances.h"

namespace quintrel {

struct TWhatIfOdds {
  TConditionedField Conditioned;  // what the simulation plays
  // Per entrant: the chance of each table in the conditioned field given that
  // every out holds. Each column still adds up to its number of slots.
  TOdds Odds;
  // The chance, in the field without conditions, that every condition holds:
  // the locked teams win their way into their tables and the outs hold.
  double ConditionChance = 1.0;
};

// Applies the conditions (ApplyConditions) and computes the odds exactly:
// a bottom-up pass over the bracket gives each slot's holder jointly with
// the outs below it, and a top-down pass the chance of every other out given
// that holder; slot distributions of different subtrees are independent, so
// the product is each cell's joint chance with all outs, no enumeration. Fails
// as ApplyConditions and as ExactOdds do, and with TError::BadCondition when
// the outs together have no chance in the locked field. Touches no global
// state. Without conditions it gives ExactOdds(field) and a chance of 1.
TWhatIfOdds WhatIfOdds(const TOddsField& field, std::span<const TCondition> conditions);

// The same under a pairwise game model, whose chances are those of the field
// (a lock only stops games, so they serve the locked field too): without
// conditions it gives ExactOddsPairwise(field, chances). Fails as
// ApplyConditions does and with TError::BadCondition as above.
TWhatIfOdds WhatIfOdds(const TOddsField& field, std::span<const TCondition> conditions,
                       const TPairChances& chances);

// A value of each game's result: the level of the slot it decides, its
// winner and its loser (origins; the loser holds the other feeding slot).
using TGameWeight = std::function<double(int level, int winner, int loser)>;

// Per level and origin: the expectation, given the outs, of weight(level,
// origin, loser) over the tournaments in which the origin holds the level's
// slot, 0 in the others (with a weight of 1: the slot chances). Games are won
// as `chances` say (those of the field the conditions were applied to); a
// decided slot's holder beat whoever holds the other feeding slot. Slot
// distributions of different subtrees are independent given the passes'
// holders, so each (winner, loser) pair's joint chance is exact. The
// conditions must have a chance together (as WhatIfOdds found). Cannot fail.
TSlotHeld ExpectedOverGames(const TConditionedField& conditioned, const TPairChances& chances,
                            const TGameWeight& weight);

}  // namespace quintrel
