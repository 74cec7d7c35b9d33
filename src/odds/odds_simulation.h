// Simulated tournament odds: N tournaments played on the engine (by default
// the record model's, draw for draw as the Run plays them), counted per
// entrant and table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "odds/conditions.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "odds/sim_engine.h"

namespace quintrel {

struct TSimulatedOdds {
  std::uint64_t Tournaments = 0;
  std::uint32_t State = 0;
  bool Cancelled = false;  // stopped early: no counts
  // Tournaments in which every out of the conditions held (all of them
  // without outs): the counts and fractions are over these.
  std::uint64_t Counted = 0;
  // Per entrant of the field and table (Last32 first): tournaments in which
  // the entrant held a slot of that table once the Run ended.
  std::vector<std::array<std::uint64_t, kOddsTables>> Counts;

  double Fraction(std::size_t entrant, int table) const;
  // sqrt(p (1 - p) / Counted) of the fraction p (the count over Counted).
  double StandardError(std::size_t entrant, int table) const;
  TOdds AsOdds() const;
};

// Plays N tournaments of the conditioned field with the kernel (which plays
// that field, its locks as decided slots) on the engine: a tournament in
// which an excluded origin holds a slot it is excluded from is played but not
// counted. The counts depend on S, N, the kernel's kind and the conditions
// only. When Stop is requested, returns with Cancelled set.
TSimulatedOdds SimulateOdds(const TTournamentKernel& kernel, const TConditionedField& conditioned,
                            const TSimulationRequest& request);

// The same with the record model's kernel (TRecordKernel), as the Run plays.
// Refuses, before anything is played, a field in which a record that could
// play has no chance (the floating-point error, as ExactOdds) or a chance
// outside [2^-20, 1 - 2^-20] (TError::TooExtremeToSimulate, naming the
// record), since such games can take seconds or never end; the exact odds
// still work.
TSimulatedOdds SimulateOdds(const TConditionedField& conditioned,
                            const TSimulationRequest& request);
TSimulatedOdds SimulateOdds(const TOddsField& field, const TSimulationRequest& request);

}  // namespace quintrel
