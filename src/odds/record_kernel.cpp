#include "odds/record_kernel.h"

#include <cstring>

namespace quintrel {

TRecordKernel::TRecordKernel(const TOddsField& field, const TKernelBuild* build)
    : plan_(BuildKernelPlan(field)),
      build_(build != nullptr && Runs(build->Isa) ? build : &WidestKernelBuild()) {}

void TRecordKernel::Play(std::uint32_t S, std::uint64_t first, std::uint64_t count,
                         TKernelCounts& counts, TKernelOutcome* outcomes) const {
  if (plan_.GameCount > 0) {
    build_->Play(plan_, S, first, count, counts, outcomes);
    return;
  }
  // Every result slot decided: no game is played and nothing drawn (the
  // builds start from a first game).
  if (outcomes == nullptr) return;
  for (std::uint64_t n = 0; n < count; ++n) {
    std::memcpy(outcomes[n].Origin, plan_.Preset + kFirstResultSlot, kResultSlots);
    outcomes[n].FinalState = TournamentStartState(S, first + n);
  }
}

}  // namespace quintrel
