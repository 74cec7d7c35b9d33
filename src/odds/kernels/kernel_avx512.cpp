// The AVX-512 kernels: the vector kernels' bodies with 16 lanes per vector and
// the processor's own lane masks and unsigned compares (no flip). Compiled
// with -mavx512f; played only through its builds (kernel_builds.h,
// PairwiseBuild) where its level runs.
#include <immintrin.h>

#include <cstdint>
#include <type_traits>
#include <utility>

// GCC 12's unmasked AVX-512 intrinsics start from a deliberately undefined
// vector (__Y = __Y) and then warn about it wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "data/instruction_set.h"
#include "data/lcg_jump.h"
#include "odds/kernels/kernel.h"
#include "odds/kernels/kernel_counts.h"
#include "odds/kernels/pairwise_kernel.h"

namespace quintrel {
namespace avx512_kernel {
namespace {

using TVec = __m512i;
using TMask = __mmask16;

constexpr bool kVectorCount = true;
constexpr int kLanes = 16;
// 32 registers hold four groups' lanes, thresholds and jumps.
constexpr int kGroups = 4;
constexpr std::uint32_t kFlip = 0;

// A table of 32 thresholds in two vectors.
struct TTable {
  TVec Low, High;
};

[[gnu::always_inline]] inline TVec Broadcast(std::uint32_t value) {
  return _mm512_set1_epi32(static_cast<int>(value));
}
[[gnu::always_inline]] inline TVec LaneIndexes() {
  return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}
[[gnu::always_inline]] inline TVec Add(TVec a, TVec b) { return _mm512_add_epi32(a, b); }
[[gnu::always_inline]] inline TVec Xor(TVec a, TVec b) { return _mm512_xor_si512(a, b); }
[[gnu::always_inline]] inline TVec Or(TVec a, TVec b) { return _mm512_or_si512(a, b); }
[[gnu::always_inline]] inline TVec MulLow(TVec a, TVec b) { return _mm512_mullo_epi32(a, b); }
template <int kBits>
[[gnu::always_inline]] inline TVec ShiftRight(TVec v) {
  return _mm512_srli_epi32(v, kBits);
}
[[gnu::always_inline]] inline TVec ShiftLeft(TVec v, int bits) {
  return _mm512_sll_epi32(v, _mm_cvtsi32_si128(bits));
}
[[gnu::always_inline]] inline TTable LoadTable(const std::uint32_t* t) {
  return {_mm512_loadu_si512(t), _mm512_loadu_si512(t + 16)};
}
// Codes below 8 have bit 3 clear, so the 16-entry permute reads entries 0..7.
[[gnu::always_inline]] inline TVec Lookup8(const TTable& t, TVec code) {
  return _mm512_permutexvar_epi32(code, t.Low);
}
[[gnu::always_inline]] inline TVec Lookup32(const TTable& t, TVec code) {
  return _mm512_permutex2var_epi32(t.Low, code, t.High);
}
[[gnu::always_inline]] inline TMask AtMost(TMask m, TVec a, TVec b) {
  return _mm512_mask_cmple_epu32_mask(m, a, b);
}
[[gnu::always_inline]] inline TMask Above(TMask m, TVec a, TVec b) {
  return _mm512_mask_cmpgt_epu32_mask(m, a, b);
}
[[gnu::always_inline]] inline TMask Below(TMask m, TVec a, TVec b) {
  return _mm512_mask_cmplt_epu32_mask(m, a, b);
}
[[gnu::always_inline]] inline TVec Blend(TMask m, TVec a, TVec b) {
  return _mm512_mask_blend_epi32(m, a, b);
}
[[gnu::always_inline]] inline TVec AddWhere(TVec src, TMask m, TVec a, TVec b) {
  return _mm512_mask_add_epi32(src, m, a, b);
}
[[gnu::always_inline]] inline TVec AddMasked(TVec a, TMask m, TVec b) {
  return _mm512_mask_add_epi32(a, m, a, b);
}
[[gnu::always_inline]] inline TVec OrMasked(TVec a, TMask m, TVec b) {
  return _mm512_mask_or_epi32(a, m, a, b);
}
template <int kBits>
[[gnu::always_inline]] inline TVec ShiftRightWhere(TVec src, TMask m, TVec a) {
  return _mm512_mask_srli_epi32(src, m, a, kBits);
}
[[gnu::always_inline]] inline TMask AnyBits(TVec v, TVec bits) {
  return _mm512_test_epi32_mask(v, bits);
}
[[gnu::always_inline]] inline TMask MaskXor(TMask a, TMask b) { return static_cast<TMask>(a ^ b); }
[[gnu::always_inline]] inline TMask MaskAnd(TMask a, TMask b) { return static_cast<TMask>(a & b); }
[[gnu::always_inline]] inline TMask MaskOr(TMask a, TMask b) { return static_cast<TMask>(a | b); }
[[gnu::always_inline]] inline bool AnyLane(TMask m) { return m != 0; }
[[gnu::always_inline]] inline std::uint32_t LaneBits(TMask m) { return m; }
[[gnu::always_inline]] inline TMask FirstLanes(int n) { return static_cast<TMask>((1u << n) - 1); }
[[gnu::always_inline]] inline void Store(std::uint32_t* to, TVec v) { _mm512_storeu_si512(to, v); }
[[gnu::always_inline]] inline TVec And(TVec a, TVec b) { return _mm512_and_si512(a, b); }
[[gnu::always_inline]] inline TVec Min(TVec a, TVec b) { return _mm512_min_epu32(a, b); }
[[gnu::always_inline]] inline TVec Gather(const std::uint32_t* t, TVec index) {
  return _mm512_i32gather_epi32(index, t, 4);
}
[[gnu::always_inline]] inline TVec Threshold16(const std::uint32_t* t, TVec code) {
  return _mm512_permutexvar_epi32(code, _mm512_loadu_si512(t));
}
// Two permutes of 32 and bit 5 of the code to pick between them.
[[gnu::always_inline]] inline TVec Threshold64(const std::uint32_t* t, TVec code) {
  const TVec low =
      _mm512_permutex2var_epi32(_mm512_loadu_si512(t), code, _mm512_loadu_si512(t + 16));
  const TVec high =
      _mm512_permutex2var_epi32(_mm512_loadu_si512(t + 32), code, _mm512_loadu_si512(t + 48));
  return _mm512_mask_blend_epi32(_mm512_test_epi32_mask(code, Broadcast(32)), low, high);
}

// What the bodies share (before them).
#include "odds/kernels/kernel_vector_common.inl"
// The body of the Run's record model.
#include "odds/kernels/kernel_vector_body.inl"
// The body of pairwise game models.
#include "odds/kernels/pairwise_vector_body.inl"

}  // namespace
}  // namespace avx512_kernel

void PlayTournamentsAvx512(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  avx512_kernel::PlayTournamentsVector(plan, S, first, count, counts, outcomes);
}

void PlayPairwiseAvx512(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                        std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  avx512_kernel::PlayPairwiseVector(plan, S, first, count, counts, outcomes);
}

}  // namespace quintrel
