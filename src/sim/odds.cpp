#include "sim/odds.h"

#include "sim/field_chances.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// Per level and origin: the probability that the origin holds its slot.
using THeld = std::array<std::array<double, kOrigins>, kLevels>;

// The game for `slot` at `level`: every possible pair of contestants, A from the
// first source slot's origins and B from the second's, won with the closed form.
void PlayGameExactly(const TOddsField& field, const TFieldChances& chances, int level, int slot,
                     THeld& held) {
  const int source = level - 1;
  const int width = 1 << source;  // origins under one source slot
  const int first_a = (2 * slot) << source;
  const int first_b = first_a + width;
  const auto& p = chances[source];
  const auto& before = held[source];
  auto& after = held[level];
  for (int a = first_a; a < first_a + width; ++a) {
    if (!field.Possible[source][a]) continue;
    double a_wins = 0.0;
    for (int b = first_b; b < first_b + width; ++b) {
      if (!field.Possible[source][b]) continue;
      const double w = GameWinChance(p[a], p[b]);
      a_wins += before[b] * w;
      after[b] += before[a] * before[b] * (1.0 - w);
    }
    after[a] += before[a] * a_wins;
  }
}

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
        PlayGameExactly(field, chances, level, slot, held);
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
