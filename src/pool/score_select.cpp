// Which scoring code runs: the widest the processor and the system support.
#include "pool/score_table.h"

namespace quintrel {

const char* ScorePathName(TScorePath path) {
  switch (path) {
    case TScorePath::Words: return "words";
    case TScorePath::Avx2: return "avx2";
    case TScorePath::Avx512: return "avx512";
  }
  return "";
}

bool ScorePathRuns(TScorePath path) {
  switch (path) {
    case TScorePath::Words: return true;
#if defined(QUINTREL_X86_SCORING)
    case TScorePath::Avx2: return __builtin_cpu_supports("avx2");
    case TScorePath::Avx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    case TScorePath::Avx2:
    case TScorePath::Avx512: return false;
#endif
  }
  return false;
}

TScorePath WidestScorePath() {
  static const TScorePath widest = [] {
    if (ScorePathRuns(TScorePath::Avx512)) return TScorePath::Avx512;
    if (ScorePathRuns(TScorePath::Avx2)) return TScorePath::Avx2;
    return TScorePath::Words;
  }();
  return widest;
}

void ScoreEntriesBy(TScorePath path, const TScoreTable& table, const TPickBytes& outcome,
                    std::int64_t* scores) {
  switch (path) {
#if defined(QUINTREL_X86_SCORING)
    case TScorePath::Avx2: ScoreEntriesAvx2(table, outcome, scores); return;
    case TScorePath::Avx512: ScoreEntriesAvx512(table, outcome, scores); return;
#endif
    default: ScoreEntriesWords(table, outcome, scores); return;
  }
}

void ScoreEntries(const TScoreTable& table, const TPickBytes& outcome, std::int64_t* scores) {
  ScoreEntriesBy(WidestScorePath(), table, outcome, scores);
}

}  // namespace quintrel
