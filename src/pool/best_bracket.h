// The bracket with the highest expected score, exactly: the expected score of
// a bracket is the sum over its picks of the pick's points times the chance
// that the picked team holds that slot, so the best consistent bracket
// follows from a dynamic program over the bracket (the best subtree score
// given the slot's pick) on the odds engine's slot distributions.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "odds/exact_odds.h"
#include "odds/whatif_odds.h"
#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"

namespace quintrel {

// Per level and origin: the chance that the origin holds its slot at that
// level (0 where it cannot). Level 0 is 1 for every origin.
using TSlotChances = std::array<std::array<double, kOrigins>, kLevels>;

// The slot distributions of odds computed for the field (exact or, with
// conditions, conditional ones): an entrant's chance of a table is the chance
// of its one origin at that level.
TSlotChances SlotChances(const TOddsField& field, const TOdds& odds);

// Per level and origin: what a pick is worth (its points times its chance,
// or any other value the caller wants to maximise).
using TPickValues = std::array<std::array<double, kOrigins>, kLevels>;

// Per level and origin: the expected upset bonus of a correct pick of the
// origin, jointly with its holding the slot: over the teams it may beat
// there, the chance that it beats each times UpsetBonus (ExpectedOverGames,
// the games won as `chances` say, given the outs). Cannot fail.
TSlotChances UpsetGains(const TConditionedField& conditioned, const TPairChances& chances);

// Points times chance for every pick; under the upset bonus plus the pick's
// `upset_gains` (UpsetGains; not read under another bonus). The expected
// score stays a sum over the picks, so BestBracket stays exact: the team a
// pick beats is the tournament's, not the bracket's.
TPickValues ExpectedPoints(const TOddsField& field, const TSlotChances& chances,
                           const TScoring& scoring, const TSlotChances& upset_gains = {});

// A pick the bracket must make: the origin in its slot at the level (and so
// on its path below).
struct TForcedPick {
  int Level = 1;
  int Origin = 0;
};

// Throws TError::BadCondition, naming the picks concerned as `names` gives
// them (by index), when two forced picks put different teams into one slot
// or one goes against a slot the field decides otherwise (a result, a lock,
// the bracket file). Nothing else happens.
void CheckForcedPicks(const TOddsField& field, std::span<const TForcedPick> forced,
                      const std::function<std::string(std::size_t)>& names);

struct TBestBracket {
  TEntry Entry;
  double Value = 0;  // the sum of its picks' values
};

// The consistent bracket (CheckEntry finds nothing) with the largest sum of
// pick values. Ties go to the lower origin (field position), settled slot by
// slot from the champion down; values within a relative 1e-12 of each other
// count as tied, so that rounding does not decide. With `champion`, only
// brackets picking that origin as champion count (it must be able to win).
// Cannot fail.
TBestBracket BestBracket(const TOddsField& field, const TPickValues& values,
                         std::optional<int> champion = std::nullopt);

// The same among the brackets that make every forced pick (CheckForcedPicks
// finds nothing), and with `champion` that champion too (a champion the
// forced picks allow).
TBestBracket BestBracket(const TOddsField& field, const TPickValues& values,
                         std::span<const TForcedPick> forced,
                         std::optional<int> champion = std::nullopt);

// The best bracket's value with every possible champion: per origin, the
// best sum of pick values of a bracket with that champion (and the forced
// picks); nullopt where the origin cannot be champion.
std::array<std::optional<double>, kOrigins> BestByChampion(
    const TOddsField& field, const TPickValues& values, std::span<const TForcedPick> forced = {});

// The sum of the entry's pick values (with ExpectedPoints: its exact
// expected score). The entry must be consistent.
double EntryValue(const TPickValues& values, const TEntry& entry);

// The bracket that picks the lower rank in every game (the lower field
// position when both ranks are equal), decided slots as decided.
TEntry LowerRankBracket(const TOddsField& field);

}  // namespace quintrel
