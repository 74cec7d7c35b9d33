#include "odds/pairwise_odds.h"

namespace quintrel {

TOdds ExactOddsPairwise(const TOddsField& field, const TPairChances& chances) {
  TSlotHeld held{};
  held[0].fill(1.0);
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) {
        held[level][field.DecidedOrigin[level][slot]] = 1.0;
        continue;
      }
      // The two halves under the slot: every A of the first meets every B of
      // the second; an origin that cannot be there holds with probability 0.
      const int first = FirstOrigin(level, slot);
      const int half = 1 << (level - 1);
      for (int a = first; a < first + half; ++a) {
        const double held_a = held[level - 1][a];
        if (held_a == 0) continue;
        for (int b = first + half; b < first + 2 * half; ++b) {
          const double both = held_a * held[level - 1][b];
          held[level][a] += both * chances.Win[a][b];
          held[level][b] += both * chances.Win[b][a];
        }
      }
    }
  }

  return CreditEntrants(field, held);
}

}  // namespace quintrel
