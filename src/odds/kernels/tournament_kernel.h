// What the simulation engine plays tournaments through, whatever the game
// model: a kernel built for one field, played in chunks of tournaments.
#pragma once

#include <cstdint>

#include "odds/kernels/kernel.h"

namespace quintrel {

class TTournamentKernel {
 public:
  virtual ~TTournamentKernel() = default;
  // Plays tournaments first..first+count-1, tournament i from TournamentStartState(S, i);
  // adds game winners to counts; writes outcomes[i - first] when outcomes is not null.
  virtual void Play(std::uint32_t S, std::uint64_t first, std::uint64_t count,
                    TKernelCounts& counts, TKernelOutcome* outcomes) const = 0;
};

}  // namespace quintrel
