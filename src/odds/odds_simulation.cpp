#include "odds/odds_simulation.h"

#include <cmath>

#include "odds/record_kernel.h"

namespace quintrel {

namespace {

// With outs, the game winners of the counted tournaments only, from their
// outcomes. Every result slot is counted; CountByEntrant reads the played
// ones.
class TCountSink final : public TTournamentSink {
 public:
  void Take(std::span<const TKernelOutcome> tournaments) override {
    for (const TKernelOutcome& outcome : tournaments) {
      int k = 0;
      for (int level = 1; level < kLevels; ++level) {
        for (int slot = 0; slot < LevelSlots(level); ++slot, ++k) {
          ++Won.Won[level][outcome.Origin[k]];
        }
      }
    }
  }

  TKernelCounts Won{};
};

// Adds the decided slots, which hold their origin in every tournament, and
// credits every count to its entrant.
void CountByEntrant(const TOddsField& field, const TKernelCounts& won, std::uint64_t tournaments,
                    TSimulatedOdds& result) {
  result.Counts.assign(field.Entrants.size(), {});
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (!field.Possible[level][origin]) continue;
      const bool decided = field.IsDecided(level, PathSlot(level, origin));
      result.Counts[field.EntrantOf[level][origin]][level - 1] +=
          decided ? tournaments : won.Won[level][origin];
    }
  }
}

}  // namespace

double TSimulatedOdds::Fraction(std::size_t entrant, int table) const {
  if (Counted == 0) return 0.0;
  return static_cast<double>(Counts[entrant][table]) / static_cast<double>(Counted);
}

double TSimulatedOdds::StandardError(std::size_t entrant, int table) const {
  if (Counted == 0) return 0.0;
  const double p = Fraction(entrant, table);
  return std::sqrt(p * (1.0 - p) / static_cast<double>(Counted));
}

TOdds TSimulatedOdds::AsOdds() const {
  TOdds odds;
  odds.Reach.resize(Counts.size());
  for (std::size_t e = 0; e < Counts.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) odds.Reach[e][t] = Fraction(e, t);
  }
  return odds;
}

TSimulatedOdds SimulateOdds(const TTournamentKernel& kernel, const TConditionedField& conditioned,
                            const TSimulationRequest& request) {
  // Without outs every tournament counts and the kernel's own counts serve;
  // with them a sink per worker counts the tournaments that held.
  const TWorkerSinks<TCountSink> sinks(conditioned.HasOuts() ? SimulationWorkers(request.Threads)
                                                             : 0);
  const TSimulationResult played =
      RunSimulation(kernel, request, conditioned.Excluded, sinks.List());

  TSimulatedOdds result;
  result.Tournaments = request.Tournaments;
  result.State = request.State;
  if (played.Cancelled) {
    result.Cancelled = true;
    return result;
  }
  result.Counted = played.Counted;
  TKernelCounts won = sinks.Sinks().empty() ? played.Won : TKernelCounts{};
  for (const auto& sink : sinks.Sinks()) AddCounts(sink->Won, won);
  CountByEntrant(conditioned.Field, won, result.Counted, result);
  return result;
}

TSimulatedOdds SimulateOdds(const TConditionedField& conditioned,
                            const TSimulationRequest& request) {
  return SimulateOdds(TRecordKernel(conditioned.Field), conditioned, request);
}

TSimulatedOdds SimulateOdds(const TOddsField& field, const TSimulationRequest& request) {
  return SimulateOdds(TRecordKernel(field), TConditionedField{field, {}}, request);
}

}  // namespace quintrel
