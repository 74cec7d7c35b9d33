// The pairwise kernel as the simulation engine plays it: a field's plan under
// a pairwise model's chances and the path that plays it.
#pragma once

#include "odds/kernels/pairwise_kernel.h"
#include "odds/kernels/tournament_kernel.h"
#include "odds/odds_field.h"
#include "sim/pair_chances.h"

namespace quintrel {

class TPairwiseKernel final : public TTournamentKernel {
 public:
  // Builds the plan (throwing as BuildPairwisePlan does, so that nothing is
  // ever played with a chance outside [0, 1]) for the given path, which must
  // run (SimPathRuns).
  TPairwiseKernel(const TOddsField& field, const TPairChances& chances, TSimPath path);

  // One draw per played game; see pairwise_kernel.h.
  void Play(std::uint32_t S, std::uint64_t first, std::uint64_t count, TKernelCounts& counts,
            TKernelOutcome* outcomes) const override;

  TSimPath Path() const { return path_; }

 private:
  TPairwisePlan plan_;
  TSimPath path_;
  TPairwiseFunction play_;
};

}  // namespace quintrel
