/*
 * Builds candidate brackets for a pool and picks the one most likely to beat a given set of
 * opponents. PoolCandidates reweights each pick's expected points by how rarely the opponents make
 * it, then keeps the best bracket for each leading champion. PickForPool puts opponents and
 * candidates into one score table, opponents first, and runs the simulation with one
 * TCandidateSink per worker. Each sink judges every candidate alone against the opponents, so
 * candidates never take wins from one another. PickForPool then sums the sinks per candidate to
 * get win chances and their standard errors.
 */
#include "pool/pool_pick.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "pool/fixed_share.h"
#include "pool/score_table.h"

namespace quintrel {

namespace {

// Exponents a in (1 - share)^a: 0 leaves the expected points as they are, and larger values push
// harder toward picks the opponents avoid.
constexpr double kRarityWeights[] = {0, 0.5, 1, 2, 3, 5};
constexpr int kChampionsPerWeight = 8;

// Per level and origin: the share of the opponents picking it.
TPickValues PickShares(std::span<const TEntry> opponents) {
  // Indexed like TPickValues, by the level of the pick's slot and the origin picked there.
  // Example: 3 of 4 opponents taking origin 5 at level 2 gives 0.75. With no opponents every share
  // stays 0, so no pick is reweighted.
  TPickValues shares{};
  for (const TEntry& opponent : opponents) {
    for (int pick = 0; pick < kPicks; ++pick) {
      shares[PickSlotOf(pick).Level][opponent.Origin[pick]] += 1;
    }
  }
  if (!opponents.empty()) {
    for (auto& level : shares) {
      for (double& share : level) share /= static_cast<double>(opponents.size());
    }
  }
  return shares;
}

class TCandidateSink final : public TTournamentSink {
 public:
  // Wins and WinSquares hold one sum per candidate, that is, per entry after the first `opponents`
  // in the table; scores_ covers every entry.
  TCandidateSink(const TScoreTable& table, int opponents)
      : Wins(static_cast<std::size_t>(table.Entries - opponents)),
        WinSquares(Wins.size()),
        table_(table),
        opponents_(opponents),
        scores_(static_cast<std::size_t>(table.Entries)) {}

  void Take(std::span<const TKernelOutcome> tournaments) override {
    for (const TKernelOutcome& tournament : tournaments) {
      ScoreEntries(table_, OccupantBytes(tournament), scores_.data());
      // Table rows are opponents then candidates, the order PickForPool builds `everyone` in.
      const auto first_candidate = scores_.begin() + opponents_;
      std::int64_t top = 0;
      std::uint64_t tied = 0;
      if (opponents_ > 0) {
        top = *std::max_element(scores_.begin(), first_candidate);
        tied = static_cast<std::uint64_t>(std::count(scores_.begin(), first_candidate, top));
      }
      for (std::size_t c = 0; c < Wins.size(); ++c) {
        const std::int64_t score = first_candidate[static_cast<std::ptrdiff_t>(c)];
        if (opponents_ > 0 && score < top) continue;
        // Example: a candidate at 120 with two opponents tied at the top score of 120 shares the
        // win three ways, so it gains 2^32/3 and its square sum 2^32/9. With no opponents every
        // candidate takes a whole win.
        const std::uint64_t sharing = opponents_ > 0 && score == top ? tied + 1 : 1;
        Wins[c].Add((std::uint64_t{1} << 32) / sharing);
        WinSquares[c].Add((std::uint64_t{1} << 32) / (sharing * sharing));
      }
    }
    // Carry runs on every sum once per batch, after all of the batch's tournaments are added.
    for (auto* sums : {&Wins, &WinSquares}) {
      for (TShareSum& sum : *sums) sum.Carry();
    }
  }

  std::vector<TShareSum> Wins, WinSquares;

 private:
  const TScoreTable& table_;
  int opponents_;
  std::vector<std::int64_t> scores_;
};

}  // namespace

std::vector<TEntry> PoolCandidates(const TOddsField& field, const TPickValues& expected,
                                   std::span<const TEntry> opponents,
                                   std::span<const TForcedPick> forced) {
  const TPickValues shares = PickShares(opponents);
  std::vector<TEntry> candidates{BestBracket(field, expected, forced).Entry};
  for (const double rarity : kRarityWeights) {
    TPickValues values = expected;
    for (int level = 1; level < kLevels; ++level) {
      for (int origin = 0; origin < kOrigins; ++origin) {
        // Level 0 is left unweighted. Example: a share of 0.75 with a = 2 multiplies the value by
        // 0.0625. With a = 0, pow gives 1 even for a share of 1, so the first pass values picks by
        // expected points alone.
        values[level][origin] *= std::pow(1.0 - shares[level][origin], rarity);
      }
    }
    const auto by_champion = BestByChampion(field, values, forced);
    std::vector<int> champions;
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (by_champion[origin]) champions.push_back(origin);
    }
    // Highest value first; the stable sort keeps the lower origin first on equal values, so the
    // cut to eight is deterministic.
    std::stable_sort(champions.begin(), champions.end(),
                     [&](int a, int b) { return *by_champion[a] > *by_champion[b]; });
    if (champions.size() > kChampionsPerWeight) champions.resize(kChampionsPerWeight);
    for (const int champion : champions) {
      const TEntry entry = BestBracket(field, values, forced, champion).Entry;
      // The search keeps only the first occurrence, so the expected-score bracket stays at index
      // 0, which PickForPool reads as ExpectedBest.
      if (std::find(candidates.begin(), candidates.end(), entry) == candidates.end()) {
        candidates.push_back(entry);
      }
    }
  }
  return candidates;
}

TPoolPick PickForPool(const TTournamentKernel& kernel, const TConditionedField& conditioned,
                      const TSlotChances& chances, const TScoring& scoring,
                      std::span<const TEntry> opponents, const TSimulationRequest& request,
                      const TSlotChances& upset_gains, std::span<const TForcedPick> forced) {
  const TOddsField& field = conditioned.Field;
  const TPickValues expected = ExpectedPoints(field, chances, scoring, upset_gains);
  std::vector<TEntry> candidates = PoolCandidates(field, expected, opponents, forced);
  // Candidates [0, forced_count) make the forced picks; any added below need not make them and are
  // compared only for Unforced.
  const std::size_t forced_count = candidates.size();
  if (!forced.empty()) {
    for (const TEntry& entry : PoolCandidates(field, expected, opponents)) {
      if (std::find(candidates.begin(), candidates.end(), entry) == candidates.end()) {
        candidates.push_back(entry);
      }
    }
  }
  // Opponents must come first, matching the offsets TCandidateSink uses.
  std::vector<TEntry> everyone(opponents.begin(), opponents.end());
  everyone.insert(everyone.end(), candidates.begin(), candidates.end());
  const TScoreTable table = BuildScoreTable(field, scoring, everyone);
  const int opponent_count = static_cast<int>(opponents.size());
  const TWorkerSinks<TCandidateSink> sinks(SimulationWorkers(request.Threads), table,
                                           opponent_count);
  const TSimulationResult played =
      RunSimulation(kernel, request, conditioned.Excluded, sinks.List());

  TPoolPick pick;
  pick.Cancelled = played.Cancelled;
  pick.Counted = played.Counted;
  pick.Candidates = static_cast<int>(forced_count);
  pick.SimulateSeconds = played.PlaySeconds;
  pick.ScoreSeconds = played.SinkSeconds;
  if (played.Cancelled) return pick;

  // At least 1, so a run counting no tournament yields zero chances rather than a division by
  // zero.
  const double n = std::max<double>(1.0, static_cast<double>(played.Counted));
  const auto chance_of = [&](std::size_t c) {
    TShareSum wins, squares;
    for (const auto& sink : sinks.Sinks()) {
      wins.Add(sink->Wins[c]);
      squares.Add(sink->WinSquares[c]);
    }
    TCandidateChance result;
    result.Entry = candidates[c];
    result.ExpectedScore = EntryValue(expected, candidates[c]);
    result.WinChance = wins.Value() / n;
    // Standard error of the mean win share: the variance E[x^2] - E[x]^2 over the counted
    // tournaments, clamped at zero against rounding, then divided by n.
    result.WinStandardError =
        std::sqrt(std::max(0.0, squares.Value() / n - result.WinChance * result.WinChance) / n);
    return result;
  };
  pick.ExpectedBest = chance_of(0);
  pick.Best = pick.ExpectedBest;
  // The strict comparison keeps the earlier candidate on equal chances, so the expected-score
  // bracket wins ties.
  for (std::size_t c = 1; c < forced_count; ++c) {
    TCandidateChance candidate = chance_of(c);
    if (candidate.WinChance > pick.Best.WinChance) pick.Best = candidate;
  }
  if (forced.empty()) return pick;
  // Starts from Best because a bracket that makes the forced picks is also allowed without them.
  pick.Unforced = pick.Best;
  for (std::size_t c = forced_count; c < candidates.size(); ++c) {
    TCandidateChance candidate = chance_of(c);
    if (candidate.WinChance > pick.Unforced->WinChance) pick.Unforced = candidate;
  }
  return pick;
}

}  // namespace quintrel
