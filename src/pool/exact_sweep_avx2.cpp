// An exact pool's sweep with AVX2: two registers per 16 lanes. Compiled with -mavx2; called only
// where AVX2 runs.
#include <immintrin.h>

#include <cstdint>

#include "pool/exact_sweep.h"

namespace quintrel {
namespace avx2_sweep {
namespace {

#include "pool/exact_sweep.inl"

}  // namespace
}  // namespace avx2_sweep

void SweepAvx2(const TSweepView& view, std::uint64_t first, std::uint64_t last, TSweepSums& sums) {
  avx2_sweep::Sweep(view, first, last, sums);
}

}  // namespace quintrel
