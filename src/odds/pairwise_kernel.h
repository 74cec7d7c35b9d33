// A pairwise game model's tournaments as the engine plays them: one draw per
// game, the winner by the threshold of the pair that meets
// (kernels/pairwise_kernel.h), by the build of the widest instruction-set
// level that runs.
#pragma once

#include <optional>

#include "data/instruction_set.h"
#include "odds/kernels/pairwise_kernel.h"
#include "sim/odds_field.h"
#include "odds/sim_engine.h"
#include "sim/pair_chances.h"

namespace quintrel {

class TPairwiseKernel final : public TTournamentKernel {
 public:
  // The plan of the field under the chances, played by the build of `isa`,
  // or of WidestIsa() when none is given or that level does not run. Throws
  // as BuildPairwisePlan does, so that nothing is ever played with a chance
  // outside [0, 1].
  TPairwiseKernel(const TOddsField& field, const TPairChances& chances,
                  std::optional<TIsa> isa = std::nullopt);

  void Play(std::uint32_t S, std::uint64_t first, std::uint64_t count, TKernelCounts& counts,
            TKernelOutcome* outcomes) const override;

  // The level whose build plays.
  TIsa Isa() const { return isa_; }

 private:
  TPairwisePlan plan_;
  TIsa isa_;
  TPairwiseFunction play_;
};

}  // namespace quintrel
