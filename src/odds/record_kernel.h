// The record model's tournaments as the engine plays them: every game drawn
// trial by trial from the two records' chances, exactly as the Run plays it,
// by the kernel build of the widest instruction-set level that runs.
#pragma once

#include "odds/kernels/kernel_builds.h"
#include "odds/kernels/kernel_plan.h"
#include "sim/odds_field.h"
#include "odds/sim_engine.h"

namespace quintrel {

class TRecordKernel final : public TTournamentKernel {
 public:
  // The plan of the field, played by `build`, or by WidestKernelBuild() when
  // it is null or its level does not run. Fails as BuildKernelPlan does.
  explicit TRecordKernel(const TOddsField& field, const TKernelBuild* build = nullptr);

  void Play(std::uint32_t S, std::uint64_t first, std::uint64_t count, TKernelCounts& counts,
            TKernelOutcome* outcomes) const override;

  const TKernelBuild& Build() const { return *build_; }

 private:
  TKernelPlan plan_;
  const TKernelBuild* build_;
};

}  // namespace quintrel
