#include "odds/odds_simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "odds/kernels/kernel_plan.h"
#include "odds/out_check.h"

namespace quintrel {

namespace {

// Tournaments a worker takes at a time: long enough to amortise a kernel call,
// short enough that a stop request is seen within a millisecond or so. Near
// the end the chunks shrink (a share of what is left, down to kLeastChunk) so
// that the workers finish together instead of one waiting on another's last
// chunk.
constexpr std::uint64_t kChunk = 16384;
constexpr std::uint64_t kLeastChunk = 1024;

std::uint64_t ChunkSize(std::uint64_t left, int workers) {
  const std::uint64_t share = left / (4 * static_cast<std::uint64_t>(workers));
  return std::min(left, std::clamp(share, kLeastChunk, kChunk));
}
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

int WorkerCount(int requested) {
  if (requested > 0) return requested;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Plays tournaments first .. first + count - 1 and counts those in which
// every out held, from their outcomes; gives how many that were.
std::uint64_t PlayCountingOuts(TKernelFunction kernel, const TKernelPlan& plan, std::uint32_t S,
                               std::uint64_t first, std::uint64_t count, const TOutCheck& outs,
                               std::vector<TKernelOutcome>& outcomes, TKernelCounts& counts) {
  TKernelCounts unused{};
  kernel(plan, S, first, count, unused, outcomes.data());
  std::uint64_t counted = 0;
  for (std::uint64_t n = 0; n < count; ++n) {
    const TKernelOutcome& outcome = outcomes[n];
    if (!outs.Holds(outcome)) continue;
    ++counted;
    for (int g = 0; g < plan.GameCount; ++g) {
      const TKernelGame& game = plan.Games[g];
      ++counts.Won[game.Round][outcome.Origin[game.Target - kFirstResultSlot]];
    }
  }
  return counted;
}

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

TSimulatedOdds SimulateOdds(const TOddsField& field, const TSimulationRequest& request) {
  return SimulateOdds(TConditionedField{field, {}}, request);
}

TSimulatedOdds SimulateOdds(const TConditionedField& conditioned,
                            const TSimulationRequest& request) {
  const TOddsField& field = conditioned.Field;
  const TKernelPlan plan = BuildKernelPlan(field);
  const TOutCheck outs(conditioned.Excluded);
  TSimPath path = request.Path.value_or(WidestSimPath());
  if (!SimPathRuns(path)) path = WidestSimPath();
  const TKernelFunction kernel = SimKernel(path);

  const std::uint64_t total = request.Tournaments;
  const int workers = WorkerCount(request.Threads);
  std::vector<TKernelCounts> partial(static_cast<std::size_t>(workers), TKernelCounts{});
  std::vector<std::uint64_t> counted(static_cast<std::size_t>(workers), 0);
  std::atomic<std::uint64_t> next_first{0};
  std::atomic<std::uint64_t> done{0};
  std::mutex mutex;
  std::condition_variable finished_cv;
  int finished = 0;

  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
      // A worker also stops when its own thread is asked to, which happens
      // when the progress callback throws and the threads are joined early.
      threads.emplace_back([&, w](std::stop_token own) {
        TKernelCounts& counts = partial[static_cast<std::size_t>(w)];
        std::vector<TKernelOutcome> outcomes(outs.Empty() ? 0 : std::min(kChunk, total));
        while (!own.stop_requested() && !request.Stop.stop_requested()) {
          std::uint64_t first = next_first.load();
          std::uint64_t count = 0;
          do {
            if (first >= total) break;
            count = ChunkSize(total - first, workers);
          } while (!next_first.compare_exchange_weak(first, first + count));
          if (first >= total) break;
          // A field whose every slot is decided plays no game and draws nothing.
          if (plan.GameCount == 0) {
            counted[static_cast<std::size_t>(w)] += count;
          } else if (outs.Empty()) {
            kernel(plan, request.State, first, count, counts, nullptr);
            counted[static_cast<std::size_t>(w)] += count;
          } else {
            counted[static_cast<std::size_t>(w)] +=
                PlayCountingOuts(kernel, plan, request.State, first, count, outs, outcomes, counts);
          }
          done.fetch_add(count);
        }
        const std::lock_guard lock(mutex);
        ++finished;
        finished_cv.notify_one();
      });
    }
    std::unique_lock lock(mutex);
    while (!finished_cv.wait_for(lock, kProgressInterval, [&] { return finished == workers; })) {
      if (request.Progress) {
        lock.unlock();
        request.Progress(done.load());
        lock.lock();
      }
    }
  }

  TSimulatedOdds result;
  result.Tournaments = total;
  result.State = request.State;
  if (done.load() < total) {
    result.Cancelled = true;
    return result;
  }
  if (request.Progress) request.Progress(total);
  for (const std::uint64_t c : counted) result.Counted += c;
  TKernelCounts won{};
  for (const TKernelCounts& counts : partial) {
    for (int level = 1; level < kLevels; ++level) {
      for (int origin = 0; origin < kOrigins; ++origin) {
        won.Won[level][origin] += counts.Won[level][origin];
      }
    }
  }
  CountByEntrant(field, won, result.Counted, result);
  return result;
}

}  // namespace quintrel
