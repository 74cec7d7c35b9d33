/*
 * Builds the pairwise plan once, picks a build by instruction-set level, and forwards each Play
 * chunk to it.
 */
#include "odds/pairwise_kernel.h"

#include "odds/kernels/pairwise_plan.h"

namespace quintrel {

// isa_ is declared before play_, so it is set before PairwiseBuild reads it.
TPairwiseKernel::TPairwiseKernel(const TOddsField& field, const TPairChances& chances,
                                 std::optional<TIsa> isa)
    : plan_(BuildPairwisePlan(field, chances)),
      isa_(isa.has_value() && Runs(*isa) ? *isa : WidestIsa()),
      play_(PairwiseBuild(isa_)) {}

void TPairwiseKernel::Play(std::uint32_t S, std::uint64_t first, std::uint64_t count,
                           TKernelCounts& counts, TKernelOutcome* outcomes) const {
  play_(plan_, S, first, count, counts, outcomes);
}

}  // namespace quintrel
