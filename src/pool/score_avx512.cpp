// Scoring with AVX-512 BW: one 64-byte compare straight into the mask of
// correct picks. Compiled with -mavx512f -mavx512bw -mpopcnt; called only
// where AVX-512 BW runs.
#include <immintrin.h>

#include "pool/score_terms.h"

namespace quintrel {

void ScoreEntriesAvx512(const TScoreTable& table, const TPickBytes& outcome, std::int64_t* scores) {
  const __m512i occupants = _mm512_load_si512(outcome.Byte);
  score_detail::ScoreAll(
      table,
      [&](const TPickBytes& picks) {
        return static_cast<std::uint64_t>(
            _mm512_cmpeq_epi8_mask(_mm512_load_si512(picks.Byte), occupants));
      },
      scores);
}

}  // namespace quintrel
