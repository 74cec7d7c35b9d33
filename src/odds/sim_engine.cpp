#include "odds/sim_engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "odds/out_check.h"

namespace quintrel {

namespace {

// Tournaments a worker takes at a time: long enough to amortise a kernel call,
// short enough that a stop request is seen within a millisecond or so. Near
// the end the ranges shrink (a share of what is left, down to kLeastRange) so
// that the workers finish together instead of one waiting on another's last
// range.
constexpr std::uint64_t kRange = 16384;
constexpr std::uint64_t kLeastRange = 1024;
// Where outcomes are kept (outs to check, or sinks), a range is played this
// many at a time, so that they stay in the worker's cache until checked and
// taken.
constexpr std::uint64_t kOutcomeBlock = 1024;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

std::uint64_t RangeSize(std::uint64_t left, int workers) {
  const std::uint64_t share = left / (4 * static_cast<std::uint64_t>(workers));
  return std::min(left, std::clamp(share, kLeastRange, kRange));
}

double SecondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Moves the outcomes in which every out held to the front, in order; gives
// how many they are.
std::size_t KeepCounted(const TOutCheck& outs, TKernelOutcome* outcomes, std::size_t count) {
  std::size_t kept = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (!outs.Holds(outcomes[n])) continue;
    if (kept != n) outcomes[kept] = outcomes[n];
    ++kept;
  }
  return kept;
}

// What one worker adds up.
struct TWorkerSums {
  TKernelCounts Won{};
  std::uint64_t Counted = 0;
  double PlaySeconds = 0;
  double SinkSeconds = 0;
};

}  // namespace

void AddCounts(const TKernelCounts& from, TKernelCounts& to) {
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin)
      to.Won[level][origin] += from.Won[level][origin];
  }
}

int SimulationWorkers(int threads) {
  if (threads > 0) return threads;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TSimulationResult RunSimulation(const TTournamentKernel& kernel, const TSimulationRequest& request,
                                const TOriginMask& out_mask,
                                std::span<TTournamentSink* const> sinks) {
  const TOutCheck outs(out_mask);
  const bool keep_outcomes = !outs.Empty() || !sinks.empty();
  const std::uint64_t total = request.Tournaments;
  const int workers =
      sinks.empty() ? SimulationWorkers(request.Threads) : static_cast<int>(sinks.size());
  std::vector<TWorkerSums> sums(static_cast<std::size_t>(workers));
  std::atomic<std::uint64_t> next_first{0};
  std::atomic<std::uint64_t> done{0};
  std::mutex mutex;
  std::condition_variable finished_cv;
  int finished = 0;
  std::exception_ptr failure;
  std::stop_source abort;

  const auto work = [&](int w) {
    TWorkerSums& mine = sums[static_cast<std::size_t>(w)];
    std::vector<TKernelOutcome> outcomes(keep_outcomes ? kOutcomeBlock : 0);
    TKernelOutcome* const kept_outcomes = keep_outcomes ? outcomes.data() : nullptr;
    while (!abort.stop_requested() && !request.Stop.stop_requested()) {
      std::uint64_t first = next_first.load();
      std::uint64_t count = 0;
      do {
        if (first >= total) break;
        count = RangeSize(total - first, workers);
      } while (!next_first.compare_exchange_weak(first, first + count));
      if (first >= total) break;
      const std::uint64_t block = keep_outcomes ? kOutcomeBlock : count;
      for (std::uint64_t at = first; at < first + count; at += block) {
        const std::uint64_t n = std::min(block, first + count - at);
        const auto start = std::chrono::steady_clock::now();
        kernel.Play(request.State, at, n, mine.Won, kept_outcomes);
        const std::size_t kept =
            outs.Empty() ? static_cast<std::size_t>(n) : KeepCounted(outs, kept_outcomes, n);
        const auto played = std::chrono::steady_clock::now();
        mine.PlaySeconds += SecondsBetween(start, played);
        mine.Counted += kept;
        if (!sinks.empty()) {
          sinks[static_cast<std::size_t>(w)]->Take(std::span(kept_outcomes, kept));
          mine.SinkSeconds += SecondsBetween(played, std::chrono::steady_clock::now());
        }
      }
      done.fetch_add(count);
    }
  };

  {
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        try {
          work(w);
        } catch (...) {
          const std::lock_guard lock(mutex);
          if (!failure) failure = std::current_exception();
          abort.request_stop();
        }
        const std::lock_guard lock(mutex);
        ++finished;
        finished_cv.notify_one();
      });
    }
    std::unique_lock lock(mutex);
    while (!finished_cv.wait_for(lock, kProgressInterval, [&] { return finished == workers; })) {
      if (!request.Progress) continue;
      lock.unlock();
      try {
        request.Progress(done.load());
      } catch (...) {
        abort.request_stop();
        throw;  // the threads are joined as they go out of scope
      }
      lock.lock();
    }
  }
  if (failure) std::rethrow_exception(failure);

  TSimulationResult result;
  for (const TWorkerSums& mine : sums) {
    result.Counted += mine.Counted;
    result.PlaySeconds += mine.PlaySeconds;
    result.SinkSeconds += mine.SinkSeconds;
    AddCounts(mine.Won, result.Won);
  }
  if (done.load() < total) {
    result.Cancelled = true;
    return result;
  }
  if (request.Progress) request.Progress(total);
  return result;
}

}  // namespace quintrel
