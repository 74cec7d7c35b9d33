#include "odds/exact_odds.h"

#include "odds/field_chances.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// Per level and origin: the probability that the origin holds its slot.
using THeld = std::array<std::array<double, kOrigins>, kLevels>;

// The game for `slot` at `level`: every possible pair of contestants, A from the
// first source slot's origins and B from the second's, won with the closed
// form. kWidth (origins under one source slot) is a constant so that the
// compiler vectorises the pairs; an origin that cannot hold its slot has
// chance 0 and probability 0, so it adds nothing and needs no test.
template <int kWidth>
void PlayGameExactly(const TFieldChances& chances, int level, int slot, THeld& held) {
  const int source = level - 1;
  const int first_a = 2 * slot * kWidth;
  const double* p_b = &chances[source][first_a + kWidth];
  const double* held_b = &held[source][first_a + kWidth];
  double* after_b = &held[level][first_a + kWidth];
  for (int a = first_a; a < first_a + kWidth; ++a) {
    const double held_a = held[source][a];
    if (held_a == 0) continue;
    const double p_a = chances[source][a];
    double a_wins[kWidth];
    for (int b = 0; b < kWidth; ++b) a_wins[b] = GameWinChance(p_a, p_b[b]);
    double total = 0;
    for (int b = 0; b < kWidth; ++b) {
      total += held_b[b] * a_wins[b];
      after_b[b] += held_a * held_b[b] * (1 - a_wins[b]);
    }
    held[level][a] += held_a * total;
  }
}

using TGamePlayer = void (*)(const TFieldChances&, int, int, THeld&);

// By level: the origins under each of the game's two source slots.
constexpr TGamePlayer kPlayGame[kLevels] = {nullptr,
                                            PlayGameExactly<1>,
                                            PlayGameExactly<2>,
                                            PlayGameExactly<4>,
                                            PlayGameExactly<8>,
                                            PlayGameExactly<16>,
                                            PlayGameExactly<32>};

}  // namespace

TOdds ExactOdds(const TOddsField& field) {
  const TFieldChances chances = PlayingChances(field);
  THeld held{};
  held[0].fill(1.0);
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) {
        held[level][field.DecidedOrigin[level][slot]] = 1.0;
      } else {
        kPlayGame[level](chances, level, slot, held);
      }
    }
  }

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

}  // namespace quintrel
