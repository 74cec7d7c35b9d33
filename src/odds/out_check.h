// The outs of a what-if as a played tournament shows them: each out is a
// result slot its team's origin must not hold. The simulated odds and the
// pools both keep only the tournaments in which every out held.
#pragma once

#include <cstdint>
#include <vector>

#include "odds/conditions.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

class TOutCheck {
 public:
  explicit TOutCheck(const TOriginMask& excluded);

  bool Empty() const { return outs_.empty(); }

  // Whether every out held in the tournament the outcome records.
  bool Holds(const TKernelOutcome& outcome) const {
    bool held = true;
    for (const TOutSlot& out : outs_) held &= outcome.Origin[out.Index] != out.Origin;
    return held;
  }

 private:
  struct TOutSlot {
    int Index;  // into TKernelOutcome::Origin
    std::uint8_t Origin;
  };
  std::vector<TOutSlot> outs_;
};

}  // namespace quintrel
