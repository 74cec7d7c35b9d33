// The bracket most likely to win a pool of K opponents: candidates that trade
// chance for rarity among the opponents, each scored against the opponents
// over the same simulated tournaments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "odds/conditions.h"
#include "odds/sim_engine.h"
#include "pool/best_bracket.h"
#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"

namespace quintrel {

// The candidates, the expected-score bracket first: for each rarity weight a
// in 0, 0.5, 1, 2, 3 and 5, picks valued points * chance * (1 - f)^a, f the
// share of the opponents making that pick, and for each such valuation the
// best bracket with each of its eight best champions (BestByChampion).
// Duplicates are left out; every candidate makes the forced picks (which
// CheckForcedPicks found consistent). `expected` are the picks' expected
// points (ExpectedPoints). Cannot fail.
std::vector<TEntry> PoolCandidates(const TOddsField& field, const TPickValues& expected,
                                   std::span<const TEntry> opponents,
                                   std::span<const TForcedPick> forced = {});

struct TCandidateChance {
  TEntry Entry;
  double ExpectedScore = 0;
  double WinChance = 0;  // against all the opponents, ties for first shared
  double WinStandardError = 0;
};

struct TPoolPick {
  bool Cancelled = false;
  std::uint64_t Counted = 0;
  int Candidates = 0;
  TCandidateChance Best;          // the candidate with the highest win chance
  TCandidateChance ExpectedBest;  // the expected-score bracket
  // With forced picks: the candidate with the highest win chance without
  // them, over the same tournaments (what the forced picks give up).
  std::optional<TCandidateChance> Unforced;
  double SimulateSeconds = 0, ScoreSeconds = 0;
};

// Scores every candidate against the opponents in the kernel's tournaments
// of the conditioned field (those in which its outs held): a candidate wins
// a tournament when it scores more than every opponent and shares it with
// the opponents tied at the top when it ties them. Keeps the candidate with
// the highest win chance (the earlier one on a tie). With forced picks the
// candidates make them, and those that need not make them are scored beside
// them for Unforced. `upset_gains` as ExpectedPoints takes them. Fails as
// RunSimulation does.
TPoolPick PickForPool(const TTournamentKernel& kernel, const TConditionedField& conditioned,
                      const TSlotChances& chances, const TScoring& scoring,
                      std::span<const TEntry> opponents, const TSimulationRequest& request,
                      const TSlotChances& upset_gains = {},
                      std::span<const TForcedPick> forced = {});

}  // namespace quintrel
