#include "odds/exact_odds.h"

// The games below hand vectors of four doubles to GameWinChanceOf, which is
// inlined wherever it is called: no vector crosses a call between code built
// for different instruction sets, so the ABI note does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "odds/field_chances.h"
#include "sim/game.h"

namespace quintrel {

namespace {

using THeld = TSlotHeld;

// Four doubles handled as one value (two instructions each at the portable
// level, one with AVX2); every lane is computed as a double alone.
using TDouble4 = double __attribute__((vector_size(32)));

// The game for `slot` at `level`: every possible pair of contestants, A from the
// first source slot's origins and B from the second's, won with the closed
// form. kWidth (origins under one source slot) is a constant, and the B side
// is taken four at a time; an origin that cannot hold its slot has chance 0
// and probability 0, so it adds nothing and needs no test. A's total is summed
// in four partial sums added up in a fixed order, so that every instruction
// set adds the same numbers in the same order.
template <int kWidth>
[[gnu::always_inline]] inline void PlayGameExactly(const TFieldChances& chances, int level,
                                                   int slot, THeld& held) {
  const int source = level - 1;
  const int first_a = 2 * slot * kWidth;
  const double* p_b = &chances[source][first_a + kWidth];
  const double* held_b = &held[source][first_a + kWidth];
  double* after_b = &held[level][first_a + kWidth];
  if constexpr (kWidth < 4) {
    for (int a = first_a; a < first_a + kWidth; ++a) {
      const double held_a = held[source][a];
      if (held_a == 0) continue;
      const double p_a = chances[source][a];
      double total = 0;
      for (int b = 0; b < kWidth; ++b) {
        const double a_wins = GameWinChance(p_a, p_b[b]);
        total += held_b[b] * a_wins;
        after_b[b] += held_a * held_b[b] * (1 - a_wins);
      }
      held[level][a] += held_a * total;
    }
  } else {
    constexpr int kQuads = kWidth / 4;
    TDouble4 pb[kQuads], hb[kQuads], after[kQuads];
    for (int k = 0; k < kQuads; ++k) {
      __builtin_memcpy(&pb[k], p_b + 4 * k, sizeof pb[k]);
      __builtin_memcpy(&hb[k], held_b + 4 * k, sizeof hb[k]);
      __builtin_memcpy(&after[k], after_b + 4 * k, sizeof after[k]);
    }
    for (int a = first_a; a < first_a + kWidth; ++a) {
      const double held_a = held[source][a];
      if (held_a == 0) continue;
      const TDouble4 p_a = TDouble4{} + chances[source][a];
      const TDouble4 ha = TDouble4{} + held_a;
      TDouble4 part{};
      for (int k = 0; k < kQuads; ++k) {
        const TDouble4 a_wins = GameWinChanceOf(p_a, pb[k]);
        part += hb[k] * a_wins;
        after[k] += ha * hb[k] * (1 - a_wins);
      }
      held[level][a] += held_a * (((part[0] + part[1]) + part[2]) + part[3]);
    }
    for (int k = 0; k < kQuads; ++k) __builtin_memcpy(after_b + 4 * k, &after[k], sizeof after[k]);
  }
}

// Every game of the bracket, level by level (a decided slot holds its origin).
[[gnu::always_inline]] inline void PlayAllGamesExactly(const TOddsField& field,
                                                       const TFieldChances& chances, THeld& held) {
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) {
        held[level][field.DecidedOrigin[level][slot]] = 1.0;
        continue;
      }
      switch (level) {
        case 1: PlayGameExactly<1>(chances, level, slot, held); break;
        case 2: PlayGameExactly<2>(chances, level, slot, held); break;
        case 3: PlayGameExactly<4>(chances, level, slot, held); break;
        case 4: PlayGameExactly<8>(chances, level, slot, held); break;
        case 5: PlayGameExactly<16>(chances, level, slot, held); break;
        default: PlayGameExactly<32>(chances, level, slot, held); break;
      }
    }
  }
}

// The same games at the portable level and, where it runs, AVX2 (four pairs
// per division instead of two); both add the same products in the same order.
void PlayGames(const TOddsField& field, const TFieldChances& chances, THeld& held) {
  PlayAllGamesExactly(field, chances, held);
}

#if defined(QUINTREL_X86_ISAS)
[[gnu::target("avx2")]] void PlayGamesAvx2(const TOddsField& field, const TFieldChances& chances,
                                           THeld& held) {
  PlayAllGamesExactly(field, chances, held);
}
#endif

}  // namespace

TOdds ExactOdds(const TOddsField& field) {
  const TFieldChances chances = PlayingChances(field);
  THeld held{};
  held[0].fill(1.0);
#if defined(QUINTREL_X86_ISAS)
  if (ExactOddsIsa() == TIsa::Avx2) {
    PlayGamesAvx2(field, chances, held);
  } else {
    PlayGames(field, chances, held);
  }
#else
  PlayGames(field, chances, held);
#endif

  return CreditEntrants(field, held);
}

TOdds CreditEntrants(const TOddsField& field, const TSlotHeld& held) {
  TOdds odds;
  odds.Reach.assign(field.Entrants.size(), TReach{});
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (!field.Possible[level][origin]) continue;
      odds.Reach[field.EntrantOf[level][origin]][level - 1] += held[level][origin];
    }
  }
  return odds;
}

TIsa ExactOddsIsa() { return Runs(TIsa::Avx2) ? TIsa::Avx2 : TIsa::Portable; }

}  // namespace quintrel
