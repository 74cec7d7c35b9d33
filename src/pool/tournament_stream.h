// Tournaments played for scoring: the kernels of the simulated odds play
// tournament i from TournamentStartState(S, i), exactly the games a Run plays
// from that state, and hand each worker's tournaments, in chunks, to that
// worker's own sink. What a sink adds up must not depend on which worker got
// which chunk (sums of whole numbers do not), so that results depend on S and
// N only, whatever the thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>

#include "odds/kernels/kernel.h"
#include "odds/odds_field.h"
#include "pool/score_table.h"

namespace quintrel {

struct TTournamentStream {
  std::uint64_t Tournaments = 0;  // N
  std::uint32_t State = 0;        // S
  int Threads = 0;                // 0: one per processor
  // Called on the calling thread with the tournaments done, about every
  // 50 ms and once at the end.
  std::function<void(std::uint64_t done)> Progress;
  std::stop_token Stop;
  std::optional<TSimPath> Path;  // the kernel; empty for the widest that runs
  // Whether a tournament counts (conditions on the whole tournament); empty
  // counts every one. Called on the workers.
  std::function<bool(const TKernelOutcome&)> Counts;
};

// Takes a worker's tournaments: the occupants of each counted one.
class TTournamentSink {
 public:
  virtual ~TTournamentSink() = default;
  virtual void Take(std::span<const TPickBytes> tournaments) = 0;
};

struct TStreamResult {
  bool Cancelled = false;
  std::uint64_t Counted = 0;  // tournaments handed to the sinks
  // Seconds spent, summed over the workers, playing and in the sinks.
  double SimulateSeconds = 0;
  double ScoreSeconds = 0;
};

// The number of workers (and sinks) for a requested thread count.
int StreamWorkers(int threads);

// Plays the stream's tournaments on StreamWorkers(Threads) threads, worker w
// handing its chunks to sinks[w]. Fails before anything is played as
// BuildKernelPlan does for a field it refuses. A sink's exception stops every
// worker and is raised again here. On a stop request returns with Cancelled.
TStreamResult PlayTournaments(const TOddsField& field, const TTournamentStream& stream,
                              std::span<TTournamentSink* const> sinks);

}  // namespace quintrel
