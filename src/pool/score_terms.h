// What every scoring path shares once it has the mask of correct picks: the
// weighted population counts, and the loop over entries around a path's
// compare. Included by the per-instruction-set files only.
#pragma once

#include <bit>
#include <cstdint>

#include "pool/score_table.h"

namespace quintrel::score_detail {

template <int kTerms>
inline std::int64_t SumTerms(std::uint64_t correct, const std::int64_t* weights,
                             const std::uint64_t* masks, int terms) {
  std::int64_t score = 0;
  const int count = kTerms > 0 ? kTerms : terms;
  for (int t = 0; t < count; ++t) score += weights[t] * std::popcount(correct & masks[t]);
  return score;
}

// Scores every entry with `equal(picks)` giving the mask of correct picks;
// the six-term case (no rank bonus) unrolled.
template <typename TEqual>
inline void ScoreAll(const TScoreTable& table, TEqual equal, std::int64_t* scores) {
  const std::int64_t* weights = table.Weights.data();
  const std::uint64_t* masks = table.Masks.data();
  const int terms = table.Terms;
  if (terms == kRounds) {
    for (int e = 0; e < table.Entries; ++e) {
      scores[e] = SumTerms<kRounds>(equal(table.Picks[e]), weights, masks + e * kRounds, terms);
    }
    return;
  }
  for (int e = 0; e < table.Entries; ++e) {
    scores[e] = SumTerms<0>(equal(table.Picks[e]), weights, masks + e * terms, terms);
  }
}

}  // namespace quintrel::score_detail
