// Scoring with AVX-512 BW: one 64-byte compare straight into the mask of
// correct picks. Compiled with -mavx512f -mavx512bw -mpopcnt; called only
// where AVX-512 runs.
#include <immintrin.h>

#include <cstdint>

#include "pool/score_table.h"

namespace quintrel {
namespace avx512_score {
namespace {

#include "pool/score_terms.inl"

}  // namespace
}  // namespace avx512_score

void ScoreEntriesAvx512(const TScoreView& table, const TPickBytes& outcome, std::int64_t* scores) {
  const __m512i occupants = _mm512_load_si512(outcome.Byte);
  avx512_score::ScoreAll(
      table,
      [&](const TPickBytes& picks) {
        return static_cast<std::uint64_t>(
            _mm512_cmpeq_epi8_mask(_mm512_load_si512(picks.Byte), occupants));
      },
      scores);
}

}  // namespace quintrel
