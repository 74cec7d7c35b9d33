// A pool of entries scored over simulated tournaments: in each, every entry's
// score; the highest score wins the pool (k entries tied for first share the
// win, 1/k each) and the places share the payouts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "odds/conditions.h"
#include "odds/sim_engine.h"
#include "pool/best_bracket.h"
#include "pool/entry.h"
#include "pool/scoring.h"

namespace quintrel {

struct TPoolRequest {
  TSimulationRequest Stream;
  // The fractions paid to places 1, 2, ...: each 0..1, at most kMaxPayouts.
  // Entries tied over several places share those places' payouts equally.
  std::vector<double> Payouts{1.0};
};

inline constexpr std::size_t kMaxPayouts = 1000;
// The most scores an entry's histogram may tell apart (an entry's possible
// scores from lowest to highest, in steps of their common divisor).
inline constexpr std::int64_t kMaxHistogramScores = 1 << 20;

struct TPoolStanding {
  double ExpectedScore = 0;      // exact
  double WinChance = 0;          // shared wins over counted tournaments
  double WinStandardError = 0;   // of the mean win share
  double ExpectedPayout = 0;     // payout fractions per counted tournament
  std::int64_t MedianScore = 0;  // lowest score at or below which half the tournaments lie
  std::int64_t P90Score = 0;     // ... 90 percent of them
};

struct TPoolResult {
  std::uint64_t Tournaments = 0;
  std::uint64_t Counted = 0;
  std::uint32_t State = 0;
  bool Cancelled = false;                // stopped early: no standings
  std::vector<TPoolStanding> Standings;  // per entry, in the order given
  double SimulateSeconds = 0;            // summed over the workers
  double ScoreSeconds = 0;
};

// Scores the pool over the kernel's tournaments of the conditioned field (the
// kernel plays its field; a tournament counts when its outs held).
// `chances` are the field's slot distributions (the exact expected scores
// come from them, with `upset_gains` as ExpectedPoints takes them). Raises an input error (TError,
// kErrInvalidNumericInput) before playing for payouts out of range or an entry whose possible
// scores are too many for a histogram (a rank bonus with extreme ranks), and the errors of
// RunSimulation. Memory grows with the entries and their possible scores, never with N; the counts
// depend on S, N, the kernel's kind, the entries and the conditions only.
TPoolResult ScorePool(const TTournamentKernel& kernel, const TConditionedField& conditioned,
                      const TSlotChances& chances, const TScoring& scoring,
                      std::span<const TEntry> entries, const TPoolRequest& request,
                      const TSlotChances& upset_gains = {});

}  // namespace quintrel
