// What every scoring level shares once it has the mask of correct picks: the
// weighted population counts, and the loop over entries around a level's
// compare.
//
// Included once per instruction-set level, inside an unnamed namespace of
// that level's own (score_portable.cpp, score_avx2.cpp, score_avx512.cpp),
// after <cstdint> and pool/score_table.h: every function here then has
// internal linkage, so the linker never takes one level's copy for another's.
// For the same reason it counts with the compiler's builtin, not with an
// inline function of a shared header.

template <int kTerms>
inline std::int64_t SumTerms(std::uint64_t correct, const std::int64_t* weights,
                             const std::uint64_t* masks, int terms) {
  std::int64_t score = 0;
  const int count = kTerms > 0 ? kTerms : terms;
  for (int t = 0; t < count; ++t) score += weights[t] * __builtin_popcountll(correct & masks[t]);
  return score;
}

// Scores every entry with `equal(picks)` giving the mask of correct picks;
// the six-term case (no rank bonus) unrolled.
template <typename TEqual>
inline void ScoreAll(const TScoreView& table, TEqual equal, std::int64_t* scores) {
  const std::int64_t* weights = table.Weights;
  const std::uint64_t* masks = table.Masks;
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
