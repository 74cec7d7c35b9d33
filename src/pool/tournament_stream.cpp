/*
 * Plays the stream's tournaments on one thread per sink, chunk by chunk, and feeds each worker's
 * counted tournaments to that worker's own sink. Workers claim chunks through a shared atomic
 * counter and keep their timings in their own vector slots. The first exception any worker hits is
 * recorded and stops the rest. Meanwhile the calling thread reports progress until every worker
 * has finished.
 */
#include "pool/tournament_stream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "odds/kernels/kernel_plan.h"

namespace quintrel {

namespace {

// Small enough that a worker's outcomes stay in its cache and a stop request
// is seen within milliseconds even in a large pool.
constexpr std::uint64_t kChunk = 1024;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int StreamWorkers(int threads) {
  if (threads > 0) return threads;
  // hardware_concurrency may report 0, so at least one worker is used.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TStreamResult PlayTournaments(const TOddsField& field, const TTournamentStream& stream,
                              std::span<TTournamentSink* const> sinks) {
  const TKernelPlan plan = BuildKernelPlan(field);
  TSimPath path = stream.Path.value_or(WidestSimPath());
  // A requested kernel that cannot run here falls back to the widest one that can.
  if (!SimPathRuns(path)) path = WidestSimPath();
  const TKernelFunction kernel = SimKernel(path);

  const std::uint64_t total = stream.Tournaments;
  // This rounds up: 2500 tournaments make 3 chunks, the last holding 2500 - 2048 = 452.
  const std::uint64_t chunks = (total + kChunk - 1) / kChunk;
  const int workers = static_cast<int>(sinks.size());
  std::atomic<std::uint64_t> next_chunk{0}, done{0}, counted{0};
  std::vector<double> simulate_seconds(sinks.size()), score_seconds(sinks.size());
  std::mutex mutex;
  std::condition_variable finished_cv;
  int finished = 0;
  std::exception_ptr failure;
  std::stop_source abort;

  {
    std::vector<std::jthread> threads;
    for (int w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        std::vector<TKernelOutcome> outcomes(kChunk);
        std::vector<TPickBytes> occupants(kChunk);
        TKernelCounts counts{};
        try {
          while (!abort.stop_requested() && !stream.Stop.stop_requested()) {
            // Whichever worker claims chunk c plays tournaments c * kChunk onward from the same
            // state, so the tournaments do not depend on the thread count.
            const std::uint64_t chunk = next_chunk.fetch_add(1);
            if (chunk >= chunks) break;
            const std::uint64_t first = chunk * kChunk;
            const std::uint64_t count = std::min(kChunk, total - first);
            const auto start = std::chrono::steady_clock::now();
            kernel(plan, stream.State, first, count, counts, outcomes.data());
            std::size_t kept = 0;
            for (std::uint64_t i = 0; i < count; ++i) {
              if (stream.Counts && !stream.Counts(outcomes[i])) continue;
              // Byte 63 marks no pick, as it does in the entries' picks, so occupants and picks
              // can be compared 64 bytes at once.
              std::memcpy(occupants[kept].Byte, outcomes[i].Origin, kResultSlots);
              occupants[kept].Byte[63] = kNoPick;
              ++kept;
            }
            const auto played = std::chrono::steady_clock::now();
            simulate_seconds[static_cast<std::size_t>(w)] +=
                std::chrono::duration<double>(played - start).count();
            sinks[static_cast<std::size_t>(w)]->Take(std::span(occupants.data(), kept));
            score_seconds[static_cast<std::size_t>(w)] += SecondsSince(played);
            counted.fetch_add(kept);
            done.fetch_add(count);
          }
        } catch (...) {
          const std::lock_guard lock(mutex);
          if (!failure) failure = std::current_exception();
          // Only the first exception is kept; the stop source makes the other workers leave after
          // their current chunk.
          abort.request_stop();
        }
        const std::lock_guard lock(mutex);
        ++finished;
        finished_cv.notify_one();
      });
    }
    std::unique_lock lock(mutex);
    // The wait wakes every 50 ms to report progress, and drops the lock meanwhile so that a
    // finishing worker is not held up while Progress runs.
    while (!finished_cv.wait_for(lock, kProgressInterval, [&] { return finished == workers; })) {
      if (stream.Progress) {
        lock.unlock();
        try {
          stream.Progress(done.load());
        } catch (...) {
          // Workers must be told to stop before the throw leaves this scope, because the jthreads
          // join there and the workers watch only abort and stream.Stop.
          abort.request_stop();
          throw;
        }
        lock.lock();
      }
    }
  }
  // All threads have joined at the closing brace above, so the failure and the totals are final
  // here.
  if (failure) std::rethrow_exception(failure);

  TStreamResult result;
  result.Counted = counted.load();
  for (int w = 0; w < workers; ++w) {
    result.SimulateSeconds += simulate_seconds[static_cast<std::size_t>(w)];
    result.ScoreSeconds += score_seconds[static_cast<std::size_t>(w)];
  }
  // Fewer tournaments done than asked means a stop request cut the run short; the final progress
  // call is made only for a full run.
  if (done.load() < total) {
    result.Cancelled = true;
    return result;
  }
  if (stream.Progress) stream.Progress(total);
  return result;
}

}  // namespace quintrel
