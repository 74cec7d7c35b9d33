// An exact pool's sweep with AVX-512: one register per 16 lanes. Compiled with -mavx512f
// -mavx512bw; called only where AVX-512 runs.
#include <immintrin.h>

#include <cstdint>

#include "pool/exact_sweep.h"

namespace quintrel {
namespace avx512_sweep {
namespace {

#include "pool/exact_sweep.inl"

}  // namespace
}  // namespace avx512_sweep

void SweepAvx512(const TSweepView& view, std::uint64_t first, std::uint64_t last,
                 TSweepSums& sums) {
  avx512_sweep::Sweep(view, first, last, sums);
}

}  // namespace quintrel
