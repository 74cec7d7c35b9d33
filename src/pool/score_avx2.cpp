// Scoring with AVX2: two 32-byte compares and their byte masks per entry.
// Compiled with -mavx2 -mpopcnt; called only where AVX2 runs.
#include <immintrin.h>

#include <cstdint>

#include "pool/score_table.h"

namespace quintrel {
namespace avx2_score {
namespace {

#include "pool/score_terms.inl"

}  // namespace
}  // namespace avx2_score

void ScoreEntriesAvx2(const TScoreView& table, const TPickBytes& outcome, std::int64_t* scores) {
  const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(outcome.Byte));
  const __m256i high = _mm256_load_si256(reinterpret_cast<const __m256i*>(outcome.Byte + 32));
  avx2_score::ScoreAll(
      table,
      [&](const TPickBytes& picks) {
        const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(picks.Byte));
        const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(picks.Byte + 32));
        const auto lo = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, low)));
        const auto hi =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, high)));
        return static_cast<std::uint64_t>(hi) << 32 | lo;
      },
      scores);
}

}  // namespace quintrel
