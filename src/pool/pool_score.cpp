/*
 * Scores a pool of entries over simulated tournaments and reports each entry's win chance, its
 * standard error, expected payout and score quantiles. ShapePool first checks the payouts and
 * turns them into cumulative payout units. It also divides the score table's weights by their
 * greatest common divisor and lays every entry's histogram end to end in one array. It must run
 * before the sinks are built, since they read the rescaled table and the shape by reference. Each
 * worker's TPoolSink scores every tournament, counts each score in its histogram and shares first
 * place and the paid places among tied entries; ScorePool merges the workers' sums per entry.
 */
#include "pool/pool_score.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/error.h"
#include "pool/fixed_share.h"
#include "pool/score_table.h"

namespace quintrel {

namespace {

// Every pool input problem is raised as this input error with its message.
TError PoolError(const std::string& message) {
  return TError::InputOutputWithMessage(kErrInvalidNumericInput, message);
}

// Where an entry's scores lie in the histograms: scores are counted divided
// by the pool's scale (the largest whole number dividing every term weight),
// so a score's bucket is its scaled value less the entry's lowest, with no
// division per entry and tournament.
struct THistogramShape {
  std::int64_t Lowest = 0;  // scaled
  std::size_t Offset = 0;   // the entry's first bucket
  std::size_t Buckets = 0;
};

struct TPoolShape {
  std::int64_t Scale = 1;
  std::vector<THistogramShape> Histograms;
  std::size_t Buckets = 0;
  // Payout units of places 0..m-1 before place q: PaidBefore[q].
  std::vector<std::uint64_t> PaidBefore;
};

// One worker's sums.
class TPoolSink final : public TTournamentSink {
 public:
  TPoolSink(const TScoreTable& table, const TPoolShape& shape)
      : Wins(static_cast<std::size_t>(table.Entries)),
        WinSquares(Wins.size()),
        Paid(Wins.size()),
        Histogram(shape.Buckets),
        table_(table),
        shape_(shape),
        scores_(Wins.size()) {}

  void Take(std::span<const TKernelOutcome> tournaments) override {
    for (const TKernelOutcome& tournament : tournaments) {
      ScoreEntries(table_, OccupantBytes(tournament), scores_.data());
      std::int64_t best = scores_[0];
      for (std::size_t e = 0; e < scores_.size(); ++e) {
        const THistogramShape& h = shape_.Histograms[e];
        // The bucket is the scaled score less the entry's scaled lowest, inside the entry's own
        // run of buckets starting at Offset.
        ++Histogram[h.Offset + static_cast<std::size_t>(scores_[e] - h.Lowest)];
        best = std::max(best, scores_[e]);
      }
      // PaidBefore has one more element than there are payouts, so a size of 2 means a single
      // payout.
      if (shape_.PaidBefore.size() == 2) {
        ShareFirstPlace(best);
      } else {
        SharePlaces();
      }
    }
    for (auto* sums : {&Wins, &WinSquares, &Paid}) {
      for (TShareSum& sum : *sums) sum.Carry();
    }
  }

  std::vector<TShareSum> Wins, WinSquares, Paid;
  std::vector<std::uint64_t> Histogram;

 private:
  const TScoreTable& table_;
  const TPoolShape& shape_;
  std::vector<std::int64_t> scores_;
  std::vector<std::uint32_t> order_;

  // tied_first is 0 for entries outside first place: they get payout credit but no win share. Wins
  // adds a fixed-point share of 2^32/k and WinSquares 2^32/k^2 for the variance.
  void Credit(std::size_t entry, std::uint64_t tied_first, std::uint64_t paid) {
    if (tied_first > 0) {
      Wins[entry].Add((std::uint64_t{1} << 32) / tied_first);
      WinSquares[entry].Add((std::uint64_t{1} << 32) / (tied_first * tied_first));
    }
    Paid[entry].Add(paid);
  }

  // Winner takes all (one payout): the best score and how many share it.
  void ShareFirstPlace(std::int64_t best) {
    // best is the maximum of the scores, so at least one entry matches and tied is never zero.
    const auto tied = static_cast<std::uint64_t>(std::count(scores_.begin(), scores_.end(), best));
    // Integer division may drop a remainder of payout units.
    const std::uint64_t paid = shape_.PaidBefore[1] / tied;
    for (std::size_t e = 0; e < scores_.size(); ++e) {
      if (scores_[e] == best) Credit(e, tied, paid);
    }
  }

  // Several payouts: the entries that reach a paid place, best first, each
  // group of equal scores sharing the places it covers.
  void SharePlaces() {
    const std::size_t places = shape_.PaidBefore.size() - 1;
    order_.resize(scores_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    const auto higher = [&](std::uint32_t a, std::uint32_t b) { return scores_[a] > scores_[b]; };
    // With no more entries than places, every entry reaches a paid place.
    std::size_t reach = order_.size();
    if (places < order_.size()) {
      // Puts the places-th highest score at index places - 1. Entries tied with it are paid too,
      // so partition counts every entry scoring at least last_paid, and reach can exceed places.
      std::nth_element(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(places - 1),
                       order_.end(), higher);
      const std::int64_t last_paid = scores_[order_[places - 1]];
      reach = static_cast<std::size_t>(
          std::partition(order_.begin(), order_.end(),
                         [&](std::uint32_t e) { return scores_[e] >= last_paid; }) -
          order_.begin());
    }
    // Only the entries that reach pay are sorted, highest first.
    std::sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(reach), higher);
    for (std::size_t first = 0; first < reach;) {
      std::size_t end = first + 1;
      while (end < reach && scores_[order_[end]] == scores_[order_[first]]) ++end;
      const std::uint64_t tied = end - first;
      // A group at sorted positions first..end-1 shares the payouts of those positions, clipped to
      // the paid places. Example: payouts 0.5, 0.3, 0.2 with scores 10, 10, 8, 8, 8, 5. The two
      // 10s split places 1 and 2 at 0.4 each, the three 8s split place 3 at a third of 0.2 each,
      // and the 5 gets nothing.
      const std::uint64_t paid =
          (shape_.PaidBefore[std::min(end, places)] - shape_.PaidBefore[std::min(first, places)]) /
          tied;
      // Only the first group gets a win share.
      for (std::size_t i = first; i < end; ++i) Credit(order_[i], first == 0 ? tied : 0, paid);
      first = end;
    }
  }
};

// The shape of the pool's sums; divides the table's weights by the scale.
TPoolShape ShapePool(const TOddsField& field, const TScoring& scoring,
                     std::span<const TEntry> entries, const std::vector<double>& payouts,
                     TScoreTable& table) {
  // Checked before anything is played.
  if (payouts.empty() || payouts.size() > kMaxPayouts) {
    throw PoolError("between 1 and " + std::to_string(kMaxPayouts) + " payouts are needed");
  }
  TPoolShape shape;
  shape.PaidBefore.push_back(0);
  for (const double payout : payouts) {
    // Written as a negated conjunction so that a NaN payout is rejected too.
    if (!(payout >= 0 && payout <= 1)) throw PoolError("a payout is a fraction from 0 to 1");
    shape.PaidBefore.push_back(shape.PaidBefore.back() + ShareUnits(payout));
  }
  // gcd(0, w) is |w|, so starting at 0 seeds the divisor with the first weight. All-zero weights
  // leave 0, which is reset to 1 to keep the division defined. Example: weights 10, 20, 40 give
  // scale 10 and weights 1, 2, 4.
  shape.Scale = 0;
  for (const std::int64_t weight : table.Weights) shape.Scale = std::gcd(shape.Scale, weight);
  if (shape.Scale == 0) shape.Scale = 1;
  // Rescales the caller's table in place, so every sink computes scores in scaled units.
  for (std::int64_t& weight : table.Weights) weight /= shape.Scale;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const TScoreRange range = EntryScoreRange(field, scoring, entries[e]);
    // Example: possible scores 0 to 630 with scale 10 need 64 buckets.
    const std::int64_t buckets = (range.Highest - range.Lowest) / shape.Scale + 1;
    if (buckets > kMaxHistogramScores) {
      throw PoolError("entry " + std::to_string(e + 1) + " can score " + std::to_string(buckets) +
                      " different totals, more than the " + std::to_string(kMaxHistogramScores) +
                      " its histogram holds");
    }
    // Each entry's buckets start where the previous entry's end.
    shape.Histograms.push_back(
        {range.Lowest / shape.Scale, shape.Buckets, static_cast<std::size_t>(buckets)});
    shape.Buckets += static_cast<std::size_t>(buckets);
  }
  return shape;
}

// The lowest score at or below which at least part / whole of the counted
// tournaments lie, from the entry's own histogram.
std::int64_t Quantile(std::int64_t lowest, std::int64_t scale,
                      const std::vector<std::uint64_t>& histogram, std::uint64_t counted,
                      std::uint64_t part, std::uint64_t whole) {
  // Walks the cumulative count and compares below/counted with part/whole by cross-multiplying
  // integers, with no floating point. Example: counted 100, part 1 and whole 2 stop at the first
  // bucket where the running count reaches 50.
  std::uint64_t below = 0;
  for (std::size_t b = 0; b < histogram.size(); ++b) {
    below += histogram[b];
    if (below * whole >= counted * part) return (lowest + static_cast<std::int64_t>(b)) * scale;
  }
  // Reached only when the counts never reach the fraction, such as when nothing was counted.
  return lowest * scale;
}

}  // namespace

TPoolResult ScorePool(const TTournamentKernel& kernel, const TConditionedField& conditioned,
                      const TSlotChances& chances, const TScoring& scoring,
                      std::span<const TEntry> entries, const TPoolRequest& request,
                      const TSlotChances& upset_gains) {
  const TOddsField& field = conditioned.Field;
  // Not const, because ShapePool rescales its weights.
  TScoreTable table = BuildScoreTable(field, scoring, entries);
  const TPoolShape shape = ShapePool(field, scoring, entries, request.Payouts, table);
  const TWorkerSinks<TPoolSink> sinks(SimulationWorkers(request.Stream.Threads), table, shape);
  const TSimulationResult played =
      RunSimulation(kernel, request.Stream, conditioned.Excluded, sinks.List());

  TPoolResult result;
  result.Tournaments = request.Stream.Tournaments;
  result.State = request.Stream.State;
  result.Cancelled = played.Cancelled;
  result.Counted = played.Counted;
  result.SimulateSeconds = played.PlaySeconds;
  result.ScoreSeconds = played.SinkSeconds;
  // A cancelled run returns no standings.
  if (played.Cancelled) return result;

  const TPickValues values = ExpectedPoints(field, chances, scoring, upset_gains);
  const double n = static_cast<double>(played.Counted);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    TShareSum wins, squares, paid;
    for (const auto& sink : sinks.Sinks()) {
      wins.Add(sink->Wins[e]);
      squares.Add(sink->WinSquares[e]);
      paid.Add(sink->Paid[e]);
    }
    const THistogramShape& h = shape.Histograms[e];
    // Sums the entry's slice of every worker's histogram.
    std::vector<std::uint64_t> own(h.Buckets);
    for (const auto& sink : sinks.Sinks()) {
      for (std::size_t b = 0; b < h.Buckets; ++b) own[b] += sink->Histogram[h.Offset + b];
    }
    TPoolStanding standing;
    standing.ExpectedScore = EntryValue(values, entries[e]);
    // With no counted tournament only ExpectedScore is filled; the other fields stay zero.
    if (played.Counted > 0) {
      standing.WinChance = wins.Value() / n;
      const double variance =
          std::max(0.0, squares.Value() / n - standing.WinChance * standing.WinChance);
      standing.WinStandardError = std::sqrt(variance / n);
      standing.ExpectedPayout = paid.Value() / n;
      standing.MedianScore = Quantile(h.Lowest, shape.Scale, own, played.Counted, 1, 2);
      standing.P90Score = Quantile(h.Lowest, shape.Scale, own, played.Counted, 9, 10);
    }
    result.Standings.push_back(standing);
  }
  return result;
}

}  // namespace quintrel
