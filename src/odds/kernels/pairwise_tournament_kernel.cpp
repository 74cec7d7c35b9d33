/*
 * Builds the pairwise plan once and keeps the path's play function, so each Play call only
 * forwards its chunk with the stored plan.
 */
#include "odds/kernels/pairwise_tournament_kernel.h"

#include "odds/kernels/pairwise_plan.h"

namespace quintrel {

TPairwiseKernel::TPairwiseKernel(const TOddsField& field, const TPairChances& chances,
                                 TSimPath path)
    : plan_(BuildPairwisePlan(field, chances)), path_(path), play_(PairwisePathFunction(path)) {}

void TPairwiseKernel::Play(std::uint32_t S, std::uint64_t first, std::uint64_t count,
                           TKernelCounts& counts, TKernelOutcome* outcomes) const {
  // The plan is only read here, so workers can each call Play with their own counts and outcomes.
  play_(plan_, S, first, count, counts, outcomes);
}

}  // namespace quintrel
