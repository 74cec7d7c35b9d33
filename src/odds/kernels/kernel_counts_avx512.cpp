// The vector count: eight origins' tournaments counted at once with
// VPOPCNTQ. Compiled with -mavx512f -mavx512vpopcntdq; reached only after
// RunsVectorPopcount().
#include <immintrin.h>

#include <cstdint>

// GCC 12's unmasked AVX-512 intrinsics start from a deliberately undefined
// vector (__Y = __Y) and then warn about it wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "odds/kernels/kernel_counts.h"

namespace quintrel {

namespace {

// Per level (1..6), the batch wins' index of its first result slot.
constexpr int LevelFirstWin(int level) { return FlatSlot(level, 0) - kFirstResultSlot; }
// (A & ~B) | C for _mm512_ternarylogic_epi64.
constexpr int kKeepUnlessBElseC = 0xBA;

}  // namespace

void CountGameWinsVector(const TVectorCountPlan& count_plan, const TBatchWins& b_wins,
                         std::uint64_t lanes, TKernelCounts& counts) {
  const __m512i all = _mm512_set1_epi64(static_cast<long long>(lanes));
  // Which of eight slots read from a level's first holds each origin's game,
  // at levels 1 and 2 (from level 3 on, eight origins share one game).
  const __m512i spread1 = _mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3);
  const __m512i spread2 = _mm512_setr_epi64(0, 0, 0, 0, 1, 1, 1, 1);
  // Per origin, the tournaments in which it is still in.
  __m512i in[8];
  for (__m512i& v : in) v = all;
#pragma GCC unroll 6
  for (int level = 1; level <= 6; ++level) {
    const int l = level - 1;
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) {
      const std::uint64_t* wins = b_wins + LevelFirstWin(level) + PathSlot(level, 8 * v);
      __m512i b_won;
      if (level == 1) {
        b_won = _mm512_permutexvar_epi64(spread1, _mm512_loadu_si512(wins));
      } else if (level == 2) {
        b_won = _mm512_permutexvar_epi64(spread2, _mm512_loadu_si512(wins));
      } else {
        b_won = _mm512_set1_epi64(static_cast<long long>(*wins));
      }
      const __m512i a_side = _mm512_load_si512(count_plan.ASide[l] + 8 * v);
      const __m512i decided = _mm512_load_si512(count_plan.Decided[l] + 8 * v);
      const __m512i preset = _mm512_and_si512(_mm512_load_si512(count_plan.Preset[l] + 8 * v), all);
      // A side stays in where B lost, B side where B won; a decided slot
      // holds its preset origin in every tournament and counts no win.
      const __m512i stay = _mm512_and_si512(in[v], _mm512_xor_si512(b_won, a_side));
      in[v] = _mm512_ternarylogic_epi64(stay, decided, preset, kKeepUnlessBElseC);
      const __m512i won = _mm512_andnot_si512(decided, _mm512_popcnt_epi64(in[v]));
      std::uint64_t* to = counts.Won[level] + 8 * v;
      _mm512_storeu_si512(to, _mm512_add_epi64(_mm512_loadu_si512(to), won));
    }
  }
}

}  // namespace quintrel
