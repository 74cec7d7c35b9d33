/*
 * Scores a pool exactly by enumerating every way the remaining games can fall. PlanExactPool
 * decides beforehand whether this is allowed and affordable. ScorePoolExactly builds a table of
 * each entry's points, divided by their common divisor. It then lists each region's outcomes
 * recursively with their chance, winner, game sides and per-entry scores. Worker threads sweep
 * ranges of pairs of the first two regions' outcomes through SweepWith, each into its own sums,
 * which are merged and divided by the total chance. Score quantiles come from a separate per-entry
 * convolution, and the next games' chances from the shares split by side bit.
 */
#include "pool/exact_pool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

#include "data/error.h"
#include "odds/sim_engine.h"
#include "pool/best_bracket.h"
#include "pool/exact_sweep.h"

namespace quintrel {

namespace {

// Exact-scoring errors all carry the kErrInvalidNumericInput code.
TError ExactError(const std::string& message) {
  return TError::InputOutputWithMessage(kErrInvalidNumericInput, message);
}

// Whether the origin may hold its slot at the level in the conditioned field.
bool MayHold(const TConditionedField& conditioned, int level, int origin) {
  const TOddsField& field = conditioned.Field;
  // Three tests in turn: the origin is possible at all, it is not in the level's Excluded bitmask,
  // and the slot is undecided or decided for this origin.
  if (!field.Possible[level][origin]) return false;
  if ((conditioned.Excluded[level] >> origin) & 1) return false;
  const int decided = field.DecidedOrigin[level][PathSlot(level, origin)];
  return decided < 0 || decided == origin;
}

// The origins that may hold a slot.
std::vector<int> Holders(const TConditionedField& conditioned, int level, int slot) {
  std::vector<int> holders;
  // A slot's origins are contiguous, from FirstOrigin(level, slot) up to the next slot's first
  // origin.
  for (int origin = FirstOrigin(level, slot); origin < FirstOrigin(level, slot + 1); ++origin) {
    if (MayHold(conditioned, level, origin)) holders.push_back(origin);
  }
  return holders;
}

// The games still open: slots that more than one origin may hold.
int OpenGames(const TConditionedField& conditioned) {
  int games = 0;
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      // A decided or forced slot has at most one holder, so it never counts. PlanExactPool takes 2
      // to the power of this count as the number of outcomes.
      games += Holders(conditioned, level, slot).size() > 1 ? 1 : 0;
    }
  }
  return games;
}

// Every entry's points per level and origin, divided by the scoring's common
// divisor: Points[level][origin][e].
struct TPointTable {
  // The gcd of every picked points value. Dividing by it keeps the scores small for the 32-bit
  // lanes and the distribution arrays.
  std::int64_t Scale = 1;
  std::vector<std::int64_t> Points;  // (level * 64 + origin) * entries + e
  int Entries = 0;

  std::int64_t At(int level, int origin, int e) const {
    // Layout is level-major, then origin, then entry.
    return Points[(std::size_t(level) * kOrigins + origin) * Entries + e];
  }
};

TPointTable PointTable(const TConditionedField& conditioned, const TScoring& scoring,
                       std::span<const TEntry> entries) {
  const TOddsField& field = conditioned.Field;
  TPointTable table;
  table.Entries = static_cast<int>(entries.size());
  table.Points.assign(std::size_t(kLevels) * kOrigins * entries.size(), 0);
  // gcd(0, x) is x, so the first points value seeds the scale. If no entry picks a possible
  // origin, the scale stays 0 and becomes 1.
  std::int64_t scale = 0;
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (!field.Possible[level][origin]) continue;
      const std::int64_t points = PickPoints(field, scoring, level, origin);
      const int slot = PathSlot(level, origin);
      for (std::size_t e = 0; e < entries.size(); ++e) {
        if (entries[e].At(level, slot) != origin) continue;
        table.Points[(std::size_t(level) * kOrigins + origin) * entries.size() + e] = points;
        scale = std::gcd(scale, points);
      }
    }
  }
  table.Scale = scale == 0 ? 1 : scale;
  for (std::int64_t& points : table.Points) points /= table.Scale;
  return table;
}

// Each entry's highest scaled score: its picks that may still come true.
std::vector<std::int64_t> HighestScores(const TConditionedField& conditioned,
                                        const TPointTable& table, std::span<const TEntry> entries) {
  std::vector<std::int64_t> highest(entries.size(), 0);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    for (int level = 1; level < kLevels; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot) {
        const int origin = entries[e].At(level, slot);
        // An origin of kOrigins or more is skipped. Only picks that may still hold add to the
        // maximum.
        if (origin < kOrigins && MayHold(conditioned, level, origin)) {
          highest[e] += table.At(level, origin, static_cast<int>(e));
        }
      }
    }
  }
  return highest;
}

// A list of outcomes of one subtree: chance, winner, the sides of its games
// (bit per game of the region, 1 when the second feeder won) and the
// entries' points in lanes.
struct TOutcomeList {
  std::vector<double> Chance;
  std::vector<std::uint8_t> Winner;
  std::vector<std::uint16_t> Sides;
  std::vector<TScoreLanes> Points;  // Blocks per outcome
};

// The bit of a region's game at a level 1..4 and region-local slot.
constexpr int SideBit(int level, int local_slot) {
  // Regional levels 1 to 4 have 8, 4, 2 and 1 games, at bits 0-7, 8-11, 12-13 and 14, which fit in
  // 16 bits. Level 3, local slot 1, is bit 13.
  constexpr int kOffset[] = {0, 0, 8, 12, 14};
  return kOffset[level] + local_slot;
}

// Holds references only, so the field, chances and table must outlive the lister.
class TRegionLister {
 public:
  TRegionLister(const TConditionedField& conditioned, const TPairChances& chances,
                const TPointTable& table, int blocks)
      : conditioned_(conditioned), chances_(chances), table_(table), blocks_(blocks) {}

  // The outcomes of a slot's subtree at a level 0..4.
  TOutcomeList List(int level, int slot) const {
    TOutcomeList list;
    // A level-0 slot is one team: its slot number is the origin, with chance 1, no sides and zero
    // points in every block.
    if (level == 0) {
      list.Chance.push_back(1.0);
      list.Winner.push_back(static_cast<std::uint8_t>(slot));
      list.Sides.push_back(0);
      list.Points.resize(blocks_, TScoreLanes{});
      return list;
    }
    // The outcomes are the cross product of both feeders' lists times the two winners, so a fully
    // open region of 16 teams yields 2^15 outcomes.
    const TOutcomeList first = List(level - 1, 2 * slot);
    const TOutcomeList second = List(level - 1, 2 * slot + 1);
    const int decided = conditioned_.Field.DecidedOrigin[level][slot];
    // The slot's index within its region, assuming each region has an equal share of the level's
    // slots.
    const int bit = SideBit(level, slot % (LevelSlots(level) / kRegionCount));
    for (std::size_t x = 0; x < first.Chance.size(); ++x) {
      for (std::size_t y = 0; y < second.Chance.size(); ++y) {
        const int a = first.Winner[x], b = second.Winner[y];
        for (int side = 0; side < 2; ++side) {
          const int winner = side == 0 ? a : b, loser = side == 0 ? b : a;
          // Outcomes whose winner may not hold are dropped, so the chances kept need not sum to
          // one.
          if (!MayHold(conditioned_, level, winner)) continue;
          // A decided game weighs 1, since MayHold has already dropped the other side.
          const double game = decided >= 0 ? 1.0 : chances_.Win[winner][loser];
          list.Chance.push_back(first.Chance[x] * second.Chance[y] * game);
          list.Winner.push_back(static_cast<std::uint8_t>(winner));
          list.Sides.push_back(
              static_cast<std::uint16_t>(first.Sides[x] | second.Sides[y] | (side << bit)));
          // Each outcome appends blocks of kScoreLanes entries contiguously, so outcome x's block
          // i sits at x * blocks + i. Lanes past the last entry get no points of their own.
          for (int i = 0; i < blocks_; ++i) {
            TScoreLanes lanes;
            for (int l = 0; l < kScoreLanes; ++l) {
              const int e = i * kScoreLanes + l;
              const std::int64_t own = e < table_.Entries ? table_.At(level, winner, e) : 0;
              lanes.Lane[l] = first.Points[x * blocks_ + i].Lane[l] +
                              second.Points[y * blocks_ + i].Lane[l] +
                              static_cast<std::int32_t>(own);
            }
            list.Points.push_back(lanes);
          }
        }
      }
    }
    return list;
  }

 private:
  const TConditionedField& conditioned_;
  const TPairChances& chances_;
  const TPointTable& table_;
  int blocks_;
};

// One worker's sums and room.
struct TWorkerSums {
  std::vector<double> Total, Paid;
  std::vector<std::uint8_t> First;
  std::vector<double> RegionShare[4];
  std::vector<double> FinalShare;
  std::unique_ptr<std::byte[], void (*)(void*)> Scratch{nullptr, std::free};
  TSweepSums Sums;

  TWorkerSums(int entries, int blocks, const std::uint32_t (&counts)[4]) {
    // The extra column past the entries holds the outcomes' total chance, which the merge later
    // reads at index count.
    const std::size_t width = std::size_t(entries) + 1;
    Total.assign(width, 0);
    Paid.assign(entries, 0);
    First.assign(entries, 0);
    // One row of the given width per outcome of each region.
    for (int r = 0; r < 4; ++r) RegionShare[r].assign(counts[r] * width, 0);
    // Eight patterns of the three final games' sides: bit 0 for level 5 slot 0, bit 1 for slot 1,
    // bit 2 for level 6.
    FinalShare.assign(8 * width, 0);
    // The size is rounded up to a multiple of 64, as aligned_alloc requires of the alignment. For
    // example, 100 bytes become 128.
    const std::uint64_t bytes = (SweepScratchBytes(blocks, entries) + 63) / 64 * 64;
    Scratch.reset(static_cast<std::byte*>(std::aligned_alloc(64, bytes)));
    if (!Scratch) throw std::bad_alloc();
    std::fill_n(Scratch.get(), bytes, std::byte{0});
    // Sums points into these members, so the struct is kept behind a unique_ptr and never copied.
    Sums.Total = Total.data();
    Sums.Paid = Paid.data();
    Sums.First = First.data();
    for (int r = 0; r < 4; ++r) Sums.RegionShare[r] = RegionShare[r].data();
    Sums.FinalShare = FinalShare.data();
    Sums.Scratch = Scratch.get();
  }
};

// An entry's score distribution over the outcomes, slot by slot: per level
// and origin, the chance of each scaled score of the picks in the slot's
// subtree together with that origin holding the slot.
std::vector<double> ScoreDistribution(const TConditionedField& conditioned,
                                      const TPairChances& chances, const TPointTable& table, int e,
                                      std::int64_t highest) {
  // Scores run from 0 to highest. below[origin] holds the distribution for that origin holding its
  // slot one level down, starting with certainty of 0 at level 0.
  const std::size_t size = static_cast<std::size_t>(highest) + 1;
  std::vector<std::vector<double>> below(kOrigins), above(kOrigins);
  for (int origin = 0; origin < kOrigins; ++origin) below[origin].assign(1, 1.0);
  std::vector<double> other(size);
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      above[origin].clear();
      if (!MayHold(conditioned, level, origin)) continue;
      const bool decided = conditioned.Field.DecidedOrigin[level][PathSlot(level, origin)] >= 0;
      // The other feeder's subtree, weighted by the chance of losing to it.
      const int rival_slot = PathSlot(level - 1, origin) ^ 1;
      std::fill(other.begin(), other.end(), 0.0);
      std::size_t other_size = 0;
      for (int rival = FirstOrigin(level - 1, rival_slot);
           rival < FirstOrigin(level - 1, rival_slot + 1); ++rival) {
        const std::vector<double>& d = below[rival];
        if (d.empty()) continue;
        const double game = decided ? 1.0 : chances.Win[origin][rival];
        for (std::size_t s = 0; s < d.size(); ++s) other[s] += game * d[s];
        other_size = std::max(other_size, d.size());
      }
      const std::vector<double>& own = below[origin];
      // An empty result marks the origin unable to hold at the next level, which the rival loop
      // skips.
      if (own.empty() || other_size == 0) continue;
      const auto points = static_cast<std::size_t>(table.At(level, origin, e));
      std::vector<double>& d = above[origin];
      // Results are cut at highest. With own {0: 0.5, 1: 0.5}, other {0: 0.3} and points 2, this
      // gives d[2] = 0.15 and d[3] = 0.15.
      d.assign(std::min(size, own.size() + other_size - 1 + points), 0.0);
      for (std::size_t s = 0; s < own.size(); ++s) {
        if (own[s] == 0) continue;
        for (std::size_t t = 0; t < other_size && s + t + points < d.size(); ++t) {
          d[s + t + points] += own[s] * other[t];
        }
      }
    }
    // below now holds this level; the old rows are cleared on the next pass.
    std::swap(below, above);
  }
  // The champion origins' rows summed give the entry's unnormalized distribution; Quantile divides
  // by its total.
  std::vector<double> total(size, 0.0);
  for (const std::vector<double>& d : below) {
    for (std::size_t s = 0; s < d.size(); ++s) total[s] += d[s];
  }
  return total;
}

// The lowest score at or below which `part` of the distribution lies.
std::int64_t Quantile(const std::vector<double>& distribution, std::int64_t scale, double part) {
  const double whole = std::accumulate(distribution.begin(), distribution.end(), 0.0);
  double below = 0;
  for (std::size_t s = 0; s < distribution.size(); ++s) {
    below += distribution[s];
    // The small tolerance keeps rounding from skipping the target. For {0.2, 0.3, 0.5}, part 0.5
    // and scale 10, the running sum reaches 0.5 at index 1, giving 10.
    if (below >= part * whole * (1 - 1e-12)) return static_cast<std::int64_t>(s) * scale;
  }
  return static_cast<std::int64_t>(distribution.size() - 1) * scale;
}

}  // namespace

TExactPlan PlanExactPool(const TConditionedField& conditioned, const TScoring& scoring,
                         std::span<const TEntry> entries, std::size_t payouts, int limit) {
  // The checks run in order; the first that fails sets Reason and leaves Exact false.
  TExactPlan plan;
  plan.Games = OpenGames(conditioned);
  // Clamped to 63 so the shift stays within 64 bits.
  plan.Outcomes = std::uint64_t{1} << std::min(plan.Games, 63);
  if (limit <= 0) {
    plan.Reason = "exact scoring is off (--exact-limit 0)";
    return plan;
  }
  if (scoring.Bonus == TBonus::Upset) {
    // Its points tables hold a pick's points by level and origin alone.
    plan.Reason =
        "the upset bonus depends on each game's loser, which exact scoring does not follow";
    return plan;
  }
  if (plan.Games > limit) {
    plan.Reason =
        std::to_string(plan.Games) + " undecided games, over the limit of " + std::to_string(limit);
    return plan;
  }
  const std::uint64_t blocks = (entries.size() + kScoreLanes - 1) / kScoreLanes;
  // Several paid places count as 8 passes each.
  const std::uint64_t passes = payouts > 1 ? 8 * payouts : 1;
  // Computed in double so the product cannot overflow.
  const double work = static_cast<double>(plan.Outcomes) * static_cast<double>(blocks * passes);
  if (work > static_cast<double>(kExactWorkBudget)) {
    plan.Reason = std::to_string(plan.Outcomes) + " outcomes for " +
                  std::to_string(entries.size()) + " entries" +
                  (payouts > 1 ? " and " + std::to_string(payouts) + " paid places" : "") +
                  " are more work than exact scoring takes on";
    return plan;
  }
  const TPointTable table = PointTable(conditioned, scoring, entries);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    std::int64_t highest = 0;
    for (int level = 1; level < kLevels; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot) {
        const int origin = entries[e].At(level, slot);
        // Every pick counts here, not only those that may still hold.
        if (origin < kOrigins) highest += table.At(level, origin, static_cast<int>(e));
      }
    }
    if (highest * table.Scale > kMaxExactScore || highest >= kMaxExactScores) {
      plan.Reason = "entry " + std::to_string(e + 1) +
                    " can score too many different totals for exact scoring";
      return plan;
    }
  }
  plan.Exact = true;
  return plan;
}

TExactPoolResult ScorePoolExactly(const TConditionedField& conditioned, const TPairChances& chances,
                                  const TSlotChances& slot_chances, const TScoring& scoring,
                                  std::span<const TEntry> entries, const TPoolRequest& request) {
  const auto& payouts = request.Payouts;
  if (payouts.empty() || payouts.size() > kMaxPayouts) {
    throw ExactError("between 1 and " + std::to_string(kMaxPayouts) + " payouts are needed");
  }
  // paid_before[k] is the sum of the payouts before place k: {0.5, 0.3} gives {0, 0.5, 0.8}.
  std::vector<double> paid_before{0.0};
  for (const double payout : payouts) {
    // The negated form also rejects NaN.
    if (!(payout >= 0 && payout <= 1)) throw ExactError("a payout is a fraction from 0 to 1");
    paid_before.push_back(paid_before.back() + payout);
  }
  const TPointTable table = PointTable(conditioned, scoring, entries);
  const int count = static_cast<int>(entries.size());
  // At least one block, even with no entries.
  const int blocks = std::max(1, (count + kScoreLanes - 1) / kScoreLanes);
  const TRegionLister lister(conditioned, chances, table, blocks);
  TOutcomeList regions[kRegionCount];
  for (int r = 0; r < kRegionCount; ++r) regions[r] = lister.List(4, r);
  // Lanes past the last entry never come first: region 0 gives them a score
  // far below any entry's.
  for (std::size_t o = 0; o < regions[0].Chance.size(); ++o) {
    for (int l = count; l < blocks * kScoreLanes; ++l) {
      regions[0].Points[o * blocks + l / kScoreLanes].Lane[l % kScoreLanes] =
          -static_cast<std::int32_t>(kMaxExactScore);
    }
  }
  // Per final slot (two level-5 slots, then the level-6 slot), origin and block.
  std::vector<TScoreLanes> final_points(std::size_t(kFinalSlots) * kOrigins * blocks);
  TSweepView view;
  view.Blocks = blocks;
  view.Entries = count;
  view.Places = static_cast<int>(payouts.size());
  view.PaidBefore = paid_before.data();
  std::uint32_t counts[4];
  for (int r = 0; r < kRegionCount; ++r) {
    counts[r] = static_cast<std::uint32_t>(regions[r].Chance.size());
    view.Region[r] = {counts[r], regions[r].Chance.data(), regions[r].Winner.data(),
                      regions[r].Points.data()};
  }
  // Flattened into one contiguous array for the sweep.
  std::vector<double> win(std::size_t(kOrigins) * kOrigins);
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = 0; b < kOrigins; ++b) win[a * kOrigins + b] = chances.Win[a][b];
  }
  view.Win = win.data();
  view.TrackFinal = (counts[0] == 1 && counts[1] == 1) || (counts[2] == 1 && counts[3] == 1);
  constexpr int kFinalLevel[kFinalSlots] = {5, 5, 6};
  constexpr int kFinalSlot[kFinalSlots] = {0, 1, 0};
  for (int f = 0; f < kFinalSlots; ++f) {
    const int level = kFinalLevel[f];
    view.Decided[f] = conditioned.Field.DecidedOrigin[level][kFinalSlot[f]];
    for (int origin = 0; origin < kOrigins; ++origin) {
      // A bitmask, per final slot, of the origins that may not hold it.
      if (!MayHold(conditioned, level, origin)) view.Excluded[f] |= std::uint64_t{1} << origin;
      for (int e = 0; e < count; ++e) {
        final_points[(std::size_t(f) * kOrigins + origin) * blocks + e / kScoreLanes]
            .Lane[e % kScoreLanes] = static_cast<std::int32_t>(table.At(level, origin, e));
      }
    }
    view.FinalPoints[f] = final_points.data() + std::size_t(f) * kOrigins * blocks;
  }

  // A region with no outcome leaves no outcome consistent with the results.
  if (std::find(std::begin(counts), std::end(counts), 0u) != std::end(counts)) {
    throw ExactError("no remaining outcome lets every out hold");
  }
  // The workers take ranges of region pairs in turn.
  const std::uint64_t pairs = std::uint64_t{counts[0]} * counts[1];
  // Work per pair is estimated as region 2's count times region 3's count times the 8 final
  // patterns. Each claim aims at about 2^18 units: with per_pair 4096, a range is 64 pairs.
  const std::uint64_t per_pair = std::uint64_t{counts[2]} * counts[3] * 8;
  const std::uint64_t range = std::max<std::uint64_t>(1, (std::uint64_t{1} << 18) / per_pair);
  // Capped by the number of ranges, so no worker starts without work.
  const int workers = static_cast<int>(std::min<std::uint64_t>(
      SimulationWorkers(request.Stream.Threads), (pairs + range - 1) / range));
  std::vector<std::unique_ptr<TWorkerSums>> sums;
  for (int w = 0; w < workers; ++w)
    sums.push_back(std::make_unique<TWorkerSums>(count, blocks, counts));
  std::atomic<std::uint64_t> next{0}, done{0};
  std::atomic<bool> stop{false};
  std::exception_ptr failure;
  // Progress in outcomes, as if every pair of the first two regions' outcomes
  // cost the same.
  const double total = static_cast<double>(std::uint64_t{1} << OpenGames(conditioned));
  std::mutex mutex;
  std::condition_variable finished;
  int running = workers;
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::jthread> threads;
    for (int w = 0; w < workers; ++w) {
      // Workers claim ranges by fetch_add until they pass the end or stop is set, then lower
      // running under the mutex and wake the caller.
      threads.emplace_back([&, w] {
        for (;;) {
          if (stop.load(std::memory_order_relaxed)) break;
          const std::uint64_t first = next.fetch_add(range);
          if (first >= pairs) break;
          const std::uint64_t last = std::min(pairs, first + range);
          SweepWith(WidestIsa(), view, first, last, sums[w]->Sums);
          done.fetch_add(last - first);
        }
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_one();
      });
    }
    // The caller polls every 50 ms: it forwards a stop request, and it reports progress with the
    // mutex released. It keeps any exception from the progress callback, which is rethrown after
    // the jthreads join at the block's end.
    std::unique_lock lock(mutex);
    for (;;) {
      if (request.Stream.Stop.stop_requested()) stop = true;
      if (request.Stream.Progress && !failure) {
        lock.unlock();
        try {
          request.Stream.Progress(static_cast<std::uint64_t>(static_cast<double>(done.load()) /
                                                             static_cast<double>(pairs) * total));
        } catch (...) {
          failure = std::current_exception();
          stop = true;
        }
        lock.lock();
      }
      if (running == 0) break;
      finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; });
    }
  }
  if (failure) std::rethrow_exception(failure);
  // Work left unswept counts as cancelled.
  stop = stop || done.load() < pairs;
  TExactPoolResult result;
  result.Pool.State = request.Stream.State;
  result.Pool.SimulateSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (stop) {
    // A cancelled result carries no standings.
    result.Pool.Cancelled = true;
    return result;
  }
  const std::size_t width = std::size_t(count) + 1;
  std::vector<double> region_share[4], final_share(8 * width, 0.0), won(count, 0.0),
      paid(count, 0.0);
  std::vector<std::uint8_t> first(count, 0);
  for (int r = 0; r < 4; ++r) region_share[r].assign(counts[r] * width, 0.0);
  for (const auto& s : sums) {
    result.Outcomes += s->Sums.Outcomes;
    for (int e = 0; e < count; ++e) {
      won[e] += s->Total[e];
      // With one payout, the paid amount is the win total times that payout; otherwise it is the
      // worker's Paid sum.
      paid[e] += payouts.size() == 1 ? s->Total[e] * payouts[0] : s->Paid[e];
      first[e] |= s->First[e];
    }
    for (int r = 0; r < 4; ++r) {
      for (std::size_t i = 0; i < region_share[r].size(); ++i)
        region_share[r][i] += s->RegionShare[r][i];
    }
    for (std::size_t i = 0; i < final_share.size(); ++i) final_share[i] += s->FinalShare[i];
  }
  double mass = 0;
  // The total column summed over the final patterns is the mass that every chance is divided by.
  for (int pattern = 0; pattern < 8; ++pattern) mass += final_share[pattern * width + count];
  // The negated test also catches NaN.
  if (result.Outcomes == 0 || !(mass > 0)) {
    throw ExactError("no remaining outcome lets every out hold");
  }
  result.Pool.Tournaments = result.Outcomes;
  result.Pool.Counted = result.Outcomes;

  const TPickValues values = ExpectedPoints(conditioned.Field, slot_chances, scoring);
  const std::vector<std::int64_t> highest = HighestScores(conditioned, table, entries);
  for (int e = 0; e < count; ++e) {
    TPoolStanding standing;
    // The expected score comes from the slot chances, not from the enumeration.
    standing.ExpectedScore = EntryValue(values, entries[e]);
    standing.WinChance = won[e] / mass;
    standing.ExpectedPayout = paid[e] / mass;
    const std::vector<double> distribution =
        ScoreDistribution(conditioned, chances, table, e, highest[e]);
    standing.MedianScore = Quantile(distribution, table.Scale, 0.5);
    standing.P90Score = Quantile(distribution, table.Scale, 0.9);
    result.Pool.Standings.push_back(standing);
    // First flags are ORed across workers; an entry no worker flagged is eliminated.
    result.Eliminated.push_back(first[e] == 0);
  }

  // The next games: slots two origins may still hold, one from each feeder.
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const std::vector<int> holders = Holders(conditioned, level, slot);
      // Exactly two holders from different feeders make a real pending game.
      if (holders.size() != 2 ||
          PathSlot(level - 1, holders[0]) == PathSlot(level - 1, holders[1])) {
        continue;
      }
      TPoolGame game;
      game.Level = level;
      game.Slot = slot;
      game.Origin[0] = holders[0];
      game.Origin[1] = holders[1];
      std::vector<double> side[2] = {std::vector<double>(width, 0.0),
                                     std::vector<double>(width, 0.0)};
      // Regional games read their side from each region outcome's Sides bits. Final games read it
      // from the pattern bits.
      if (level <= 4) {
        const int r = SlotRegion(level, slot);
        const int bit = SideBit(level, slot % (LevelSlots(level) / kRegionCount));
        for (std::uint32_t i = 0; i < counts[r]; ++i) {
          const int s = (regions[r].Sides[i] >> bit) & 1;
          for (std::size_t e = 0; e < width; ++e) side[s][e] += region_share[r][i * width + e];
        }
      } else {
        const int bit = level == 6 ? 2 : slot;
        for (int pattern = 0; pattern < 8; ++pattern) {
          const int s = (pattern >> bit) & 1;
          for (std::size_t e = 0; e < width; ++e) side[s][e] += final_share[pattern * width + e];
        }
      }
      // Each side's chance is its share of the mass. WinIf is each entry's share within that side,
      // or 0 when the side has no mass.
      for (int s = 0; s < 2; ++s) game.Chance[s] = side[s][count] / mass;
      for (int e = 0; e < count; ++e) {
        game.WinIf.push_back({side[0][count] > 0 ? side[0][e] / side[0][count] : 0.0,
                              side[1][count] > 0 ? side[1][e] / side[1][count] : 0.0});
      }
      result.Games.push_back(std::move(game));
    }
  }
  return result;
}

void SweepWith(TIsa isa, const TSweepView& view, std::uint64_t first, std::uint64_t last,
               TSweepSums& sums) {
  // The x86 vector sweeps exist only when QUINTREL_X86_ISAS is defined; every other case uses the
  // portable sweep.
  switch (isa) {
#if defined(QUINTREL_X86_ISAS)
    case TIsa::Avx2: SweepAvx2(view, first, last, sums); return;
    case TIsa::Avx512: SweepAvx512(view, first, last, sums); return;
#endif
    default: SweepPortable(view, first, last, sums); return;
  }
}

}  // namespace quintrel
