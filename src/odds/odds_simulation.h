// Simulated tournament odds: N tournaments played draw for draw as the Run
// plays them, counted per entrant and table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "odds/conditions.h"
#include "odds/exact_odds.h"
#include "odds/kernels/kernel.h"
#include "odds/odds_field.h"

namespace quintrel {

struct TSimulationRequest {
  std::uint64_t Tournaments = 0;  // N
  std::uint32_t State = 0;        // S: tournament i starts from TournamentStartState(S, i)
  int Threads = 0;                // worker threads; 0 for one per processor
  // Called on the calling thread with the number of tournaments done, about
  // every 50 ms while the simulation runs and once at its end.
  std::function<void(std::uint64_t done)> Progress;
  // Stops the workers at their next chunk of tournaments.
  std::stop_token Stop;
  // The kernel; empty for the widest the processor runs (tests and
  // benchmarks force one).
  std::optional<TSimPath> Path;
};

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

// Plays N tournaments of the field on worker threads (std::jthread). The counts
// depend on S and N only, never on the thread count or the kernel. Refuses,
// before anything is played, a field in which a record that could play has no
// chance (the floating-point error, as ExactOdds) or a chance outside
// [2^-20, 1 - 2^-20] (TError::TooExtremeToSimulate, naming the record), since
// such games can take seconds or never end; the exact odds still work.
// When Stop is requested, returns with Cancelled set.
TSimulatedOdds SimulateOdds(const TOddsField& field, const TSimulationRequest& request);

// The same under conditions: the locks are decided slots of the field, never
// replayed and drawing nothing; a tournament in which an excluded origin
// holds a slot it is excluded from is played but not counted. The counts
// still depend on S, N and the conditions only.
TSimulatedOdds SimulateOdds(const TConditionedField& conditioned,
                            const TSimulationRequest& request);

}  // namespace quintrel
