// The one simulation engine: N tournaments of one kind (a kernel) played on
// worker threads, each worker taking ranges of tournaments in turn, with
// progress reported on the calling thread, a stop request, the outs of a
// what-if as one check, and each worker's counted tournaments handed to a
// sink of its own. The simulated odds and the pools both run on it.
//
// Tournament i always starts from TournamentStartState(S, i), and what the
// workers add up are sums of whole numbers, so results depend on S and N
// only, never on the thread count, the ranges or the kernel's build.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

#include "odds/conditions.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

// The most tournaments one simulation plays (every `--sims`): 2^48, months
// of work on any machine, and far enough below 2^64 that no count, sum of
// shares or progress figure can overflow.
inline constexpr std::uint64_t kMaxSimulatedTournaments = std::uint64_t{1} << 48;

// A kind of tournament: plays tournaments first..first+count-1, tournament i from
// TournamentStartState(S, i); adds game winners to counts; writes outcomes[i-first] when not null.
class TTournamentKernel {
 public:
  virtual ~TTournamentKernel() = default;
  virtual void Play(std::uint32_t S, std::uint64_t first, std::uint64_t count,
                    TKernelCounts& counts, TKernelOutcome* outcomes) const = 0;
};

struct TSimulationRequest {
  std::uint64_t Tournaments = 0;  // N
  std::uint32_t State = 0;        // S
  int Threads = 0;                // worker threads; 0 for one per processor
  // Called on the calling thread with the number of tournaments done, about
  // every 50 ms while the simulation runs and once at its end.
  std::function<void(std::uint64_t done)> Progress;
  // Stops the workers at their next range of tournaments.
  std::stop_token Stop;
};

// Takes one worker's counted tournaments, a range's at a time, in order.
// What it adds up must not depend on which worker got which range.
class TTournamentSink {
 public:
  virtual ~TTournamentSink() = default;
  virtual void Take(std::span<const TKernelOutcome> tournaments) = 0;
};

// One sink of type TSink per worker of a thread count, each built from the
// same arguments: Sinks() to read them after the simulation, List() for
// RunSimulation.
template <typename TSink>
class TWorkerSinks {
 public:
  template <typename... TArgs>
  explicit TWorkerSinks(int workers, const TArgs&... args) {
    for (int w = 0; w < workers; ++w) {
      sinks_.push_back(std::make_unique<TSink>(args...));
      list_.push_back(sinks_.back().get());
    }
  }

  const std::vector<std::unique_ptr<TSink>>& Sinks() const { return sinks_; }
  std::span<TTournamentSink* const> List() const { return list_; }

 private:
  std::vector<std::unique_ptr<TSink>> sinks_;
  std::vector<TTournamentSink*> list_;
};

struct TSimulationResult {
  bool Cancelled = false;
  // Tournaments in which every out held (all of them without outs): those
  // the sinks took.
  std::uint64_t Counted = 0;
  // The kernel's game winners over every tournament played, counted or not.
  TKernelCounts Won{};
  // Seconds spent, summed over the workers, playing (the kernel and the
  // outs) and in the sinks.
  double PlaySeconds = 0;
  double SinkSeconds = 0;
};

// Adds every count of `from` to `to`.
void AddCounts(const TKernelCounts& from, TKernelCounts& to);

// The number of workers for a requested thread count.
int SimulationWorkers(int threads);

// Plays the request's tournaments of the kernel on SimulationWorkers(Threads)
// threads, or one per sink when sinks are given (worker w hands its counted
// tournaments to sinks[w]). A tournament counts when none of the outs (per
// level, the origins that may not hold their slot there) holds a slot it is
// out of. An exception of the kernel, a sink or the progress callback stops
// every worker and is raised again here. On a stop request returns with
// Cancelled set and the figures so far; Progress is then not called with N.
TSimulationResult RunSimulation(const TTournamentKernel& kernel, const TSimulationRequest& request,
                                const TOriginMask& outs,
                                std::span<TTournamentSink* const> sinks = {});

}  // namespace quintrel
