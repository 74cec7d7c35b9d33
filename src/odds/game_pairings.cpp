/*
 * Fills the pairing table of each undecided game, either from per-round record chances through
 * GameWinChance or from a pairwise model's Win matrix. The record-chance PairGames calls an
 * AVX2-targeted copy of one shared loop when ExactOddsIsa reports AVX2, and a portable copy
 * otherwise. Both copies inline PairAllGames, so each is compiled for its own instruction set.
 */
#include "odds/game_pairings.h"

// The pairings below hand vectors of four doubles to GameWinChanceOf, which
// is inlined wherever it is called: no vector crosses a call between code
// built for different instruction sets, so the ABI note does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "odds/exact_odds.h"
#include "sim/game.h"

namespace quintrel {

namespace {

using TDouble4 = double __attribute__((vector_size(32)));

template <int kWidth>
[[gnu::always_inline]] inline void PairGame(const TFieldChances& chances, int level, int slot,
                                            double* w) {
  // A game at level L reads kWidth origins per side. For example, level 3 slot 2 has kWidth 4, so
  // A is origins 16..19 and B is 20..23.
  const int first_a = 2 * slot * kWidth;
  const double* p_a = &chances[level - 1][first_a];
  const double* p_b = p_a + kWidth;
  for (int i = 0; i < kWidth; ++i) {
    double* row = w + i * kWidth;
    // An A that cannot play gets a whole row of zeros, and GameWinChance is never called with its
    // chance.
    if (p_a[i] == 0) {
      for (int j = 0; j < kWidth; ++j) row[j] = 0.0;
      continue;
    }
    // Widths 1 and 2 are narrower than one vector, so they stay scalar. Widths 4 and up are
    // multiples of 4, so the j loop never reads past B's side.
    if constexpr (kWidth < 4) {
      for (int j = 0; j < kWidth; ++j) row[j] = GameWinChance(p_a[i], p_b[j]);
    } else {
      const TDouble4 a = TDouble4{} + p_a[i];
      for (int j = 0; j < kWidth; j += 4) {
        TDouble4 b;
        // The memcpy loads four possibly unaligned doubles into a vector without breaking aliasing
        // rules.
        __builtin_memcpy(&b, p_b + j, sizeof b);
        const TDouble4 wins = GameWinChanceOf(a, b);
        __builtin_memcpy(row + j, &wins, sizeof wins);
      }
    }
  }
}

[[gnu::always_inline]] inline void PairAllGames(const TOddsField& field,
                                                const TFieldChances& chances, TPairings& w) {
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) continue;
      double* at = w.data() + PairingIndex(level, slot);
      // The switch turns the runtime level into the compile-time width 1 << (level - 1), so each
      // width gets its own unrolled loops. The default case is level 6, which has width 32.
      switch (level) {
        case 1: PairGame<1>(chances, level, slot, at); break;
        case 2: PairGame<2>(chances, level, slot, at); break;
        case 3: PairGame<4>(chances, level, slot, at); break;
        case 4: PairGame<8>(chances, level, slot, at); break;
        case 5: PairGame<16>(chances, level, slot, at); break;
        default: PairGame<32>(chances, level, slot, at); break;
      }
    }
  }
}

void PairGamesPortable(const TOddsField& field, const TFieldChances& chances, TPairings& w) {
  PairAllGames(field, chances, w);
}

#if defined(QUINTREL_X86_ISAS)
[[gnu::target("avx2")]] void PairGamesAvx2(const TOddsField& field, const TFieldChances& chances,
                                           TPairings& w) {
  PairAllGames(field, chances, w);
}
#endif

}  // namespace

void PairGames(const TOddsField& field, const TFieldChances& chances, TPairings& w) {
#if defined(QUINTREL_X86_ISAS)
  if (ExactOddsIsa() == TIsa::Avx2) {
    PairGamesAvx2(field, chances, w);
    return;
  }
#endif
  PairGamesPortable(field, chances, w);
}

void PairGames(const TOddsField& field, const TPairChances& chances, TPairings& w) {
  for (int level = 1; level < kLevels; ++level) {
    const int width = 1 << (level - 1);
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) continue;
      double* row = w.data() + PairingIndex(level, slot);
      const int first_a = FirstOrigin(level, slot);
      for (int a = first_a; a < first_a + width; ++a) {
        // Only A's possibility is checked here, and every B pairing in a possible A's row comes
        // straight from chances.Win.
        const bool plays = field.Possible[level - 1][a];
        for (int b = first_a + width; b < first_a + 2 * width; ++b) {
          *row++ = plays ? chances.Win[a][b] : 0.0;
        }
      }
    }
  }
}

}  // namespace quintrel
