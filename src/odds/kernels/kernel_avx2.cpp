// The AVX2 kernels: the vector kernels' bodies with 8 lanes per vector and masks
// held in vectors (all ones in a lane of the mask). AVX2 compares only signed
// integers, so states and thresholds are kept with their top bit flipped:
// s -> s ^ 2^31 maps unsigned order onto signed order, and since every jump
// multiplier is odd the step a s + c commutes with the flip
// (a (s + 2^31) + c = a s + c + 2^31 mod 2^32). Compiled with -mavx2; played
// only through its builds (kernel_builds.h, PairwiseBuild) where its level
// runs.
#include <immintrin.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "data/instruction_set.h"
#include "data/lcg_jump.h"
#include "odds/kernels/kernel.h"
#include "odds/kernels/kernel_counts.h"
#include "odds/kernels/pairwise_kernel.h"

namespace quintrel {
namespace avx2_kernel {
namespace {

using TVec = __m256i;
using TMask = __m256i;

// The vector count needs AVX-512: an AVX2 path counts as an AVX2-only
// processor would, wherever it runs.
constexpr bool kVectorCount = false;
constexpr int kLanes = 8;
// With 16 registers a fourth group spills more than it overlaps.
constexpr int kGroups = 3;
constexpr std::uint32_t kFlip = 0x80000000u;

// A table of 32 thresholds in four vectors of 8.
struct TTable {
  TVec Part[4];
};

[[gnu::always_inline]] inline TVec Broadcast(std::uint32_t value) {
  return _mm256_set1_epi32(static_cast<int>(value));
}
[[gnu::always_inline]] inline TVec LaneIndexes() {
  return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
}
[[gnu::always_inline]] inline TVec Add(TVec a, TVec b) { return _mm256_add_epi32(a, b); }
[[gnu::always_inline]] inline TVec Xor(TVec a, TVec b) { return _mm256_xor_si256(a, b); }
[[gnu::always_inline]] inline TVec Or(TVec a, TVec b) { return _mm256_or_si256(a, b); }
[[gnu::always_inline]] inline TVec MulLow(TVec a, TVec b) { return _mm256_mullo_epi32(a, b); }
template <int kBits>
[[gnu::always_inline]] inline TVec ShiftRight(TVec v) {
  return _mm256_srli_epi32(v, kBits);
}
[[gnu::always_inline]] inline TVec ShiftLeft(TVec v, int bits) {
  return _mm256_sll_epi32(v, _mm_cvtsi32_si128(bits));
}
[[gnu::always_inline]] inline TTable LoadTable(const std::uint32_t* t) {
  TTable table;
  for (int k = 0; k < 4; ++k) {
    table.Part[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + 8 * k));
  }
  return table;
}
// Picks by the sign bit of each lane of `sign`.
[[gnu::always_inline]] inline TVec BlendBySign(TVec sign, TVec a, TVec b) {
  return _mm256_castps_si256(
      _mm256_blendv_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _mm256_castsi256_ps(sign)));
}
[[gnu::always_inline]] inline TVec Lookup8(const TTable& t, TVec code) {
  return _mm256_permutevar8x32_epi32(t.Part[0], code);  // uses the low 3 bits
}
// The low 3 bits pick within a part, bits 3 and 4 (moved to the sign) the part.
[[gnu::always_inline]] inline TVec Lookup32(const TTable& t, TVec code) {
  const TVec bit3 = _mm256_slli_epi32(code, 28);
  const TVec bit4 = _mm256_slli_epi32(code, 27);
  const TVec low = BlendBySign(bit3, _mm256_permutevar8x32_epi32(t.Part[0], code),
                               _mm256_permutevar8x32_epi32(t.Part[1], code));
  const TVec high = BlendBySign(bit3, _mm256_permutevar8x32_epi32(t.Part[2], code),
                                _mm256_permutevar8x32_epi32(t.Part[3], code));
  return BlendBySign(bit4, low, high);
}
[[gnu::always_inline]] inline TMask AtMost(TMask m, TVec a, TVec b) {
  return _mm256_andnot_si256(_mm256_cmpgt_epi32(a, b), m);
}
[[gnu::always_inline]] inline TMask Above(TMask m, TVec a, TVec b) {
  return _mm256_and_si256(_mm256_cmpgt_epi32(a, b), m);
}
[[gnu::always_inline]] inline TMask Below(TMask m, TVec a, TVec b) {
  return _mm256_and_si256(_mm256_cmpgt_epi32(b, a), m);
}
[[gnu::always_inline]] inline TVec Blend(TMask m, TVec a, TVec b) {
  return _mm256_blendv_epi8(a, b, m);
}
[[gnu::always_inline]] inline TVec AddWhere(TVec src, TMask m, TVec a, TVec b) {
  return Blend(m, src, _mm256_add_epi32(a, b));
}
// Without a blend: the masked operand is cleared outside the mask.
[[gnu::always_inline]] inline TVec AddMasked(TVec a, TMask m, TVec b) {
  return _mm256_add_epi32(a, _mm256_and_si256(b, m));
}
[[gnu::always_inline]] inline TVec OrMasked(TVec a, TMask m, TVec b) {
  return _mm256_or_si256(a, _mm256_and_si256(b, m));
}
template <int kBits>
[[gnu::always_inline]] inline TVec ShiftRightWhere(TVec src, TMask m, TVec a) {
  return Blend(m, src, _mm256_srli_epi32(a, kBits));
}
[[gnu::always_inline]] inline TMask AnyBits(TVec v, TVec bits) {
  return _mm256_cmpgt_epi32(_mm256_and_si256(v, bits), _mm256_setzero_si256());
}
[[gnu::always_inline]] inline TMask MaskXor(TMask a, TMask b) { return _mm256_xor_si256(a, b); }
[[gnu::always_inline]] inline TMask MaskAnd(TMask a, TMask b) { return _mm256_and_si256(a, b); }
[[gnu::always_inline]] inline TMask MaskOr(TMask a, TMask b) { return _mm256_or_si256(a, b); }
[[gnu::always_inline]] inline bool AnyLane(TMask m) { return !_mm256_testz_si256(m, m); }
[[gnu::always_inline]] inline std::uint32_t LaneBits(TMask m) {
  return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m)));
}
[[gnu::always_inline]] inline TMask FirstLanes(int n) {
  return _mm256_cmpgt_epi32(Broadcast(static_cast<std::uint32_t>(n)), LaneIndexes());
}
[[gnu::always_inline]] inline void Store(std::uint32_t* to, TVec v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v);
}
[[gnu::always_inline]] inline TVec And(TVec a, TVec b) { return _mm256_and_si256(a, b); }
// Flipped numbers order as signed ones.
[[gnu::always_inline]] inline TVec Min(TVec a, TVec b) { return _mm256_min_epi32(a, b); }
[[gnu::always_inline]] inline TVec Gather(const std::uint32_t* t, TVec index) {
  return _mm256_i32gather_epi32(reinterpret_cast<const int*>(t), index, 4);
}
// Bit 3 of the code (moved to the sign) picks the half.
[[gnu::always_inline]] inline TVec Threshold16(const std::uint32_t* t, TVec code) {
  const TVec low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t));
  const TVec high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + 8));
  return BlendBySign(_mm256_slli_epi32(code, 28), _mm256_permutevar8x32_epi32(low, code),
                     _mm256_permutevar8x32_epi32(high, code));
}
// Eight permutes and their blends cost more than one gather here.
[[gnu::always_inline]] inline TVec Threshold64(const std::uint32_t* t, TVec code) {
  return Gather(t, code);
}

// What the bodies share (before them).
#include "odds/kernels/kernel_vector_common.inl"
// The body of the Run's record model.
#include "odds/kernels/kernel_vector_body.inl"
// The body of pairwise game models.
#include "odds/kernels/pairwise_vector_body.inl"

}  // namespace
}  // namespace avx2_kernel

void PlayTournamentsAvx2(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                         std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  avx2_kernel::PlayTournamentsVector(plan, S, first, count, counts, outcomes);
}

void PlayPairwiseAvx2(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                      std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes) {
  avx2_kernel::PlayPairwiseVector(plan, S, first, count, counts, outcomes);
}

}  // namespace quintrel
