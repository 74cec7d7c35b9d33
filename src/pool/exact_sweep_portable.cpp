// An exact pool's sweep with plain C++: the compiler splits each 16-lane vector into the registers
// the baseline has.
#include <cstdint>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "pool/exact_sweep.h"

namespace quintrel {
namespace portable_sweep {
namespace {

#include "pool/exact_sweep.inl"

}  // namespace
}  // namespace portable_sweep

void SweepPortable(const TSweepView& view, std::uint64_t first, std::uint64_t last,
                   TSweepSums& sums) {
  portable_sweep::Sweep(view, first, last, sums);
}

}  // namespace quintrel
