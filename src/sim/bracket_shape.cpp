#include "sim/bracket_shape.h"

#include <array>

#include "data/regions.h"

namespace quintrel {

namespace {

std::array<TRunGame, kResultSlots> MakeRunGames() {
  std::array<TRunGame, kResultSlots> games{};
  int n = 0;
  for (int region = 0; region < kRegionCount; ++region) {
    for (int round = 1; round <= 4; ++round) {
      const int per_region = LevelSlots(round) / kRegionCount;
      for (int k = 0; k < per_region; ++k) games[n++] = {round, region * per_region + k};
    }
  }
  games[n++] = {5, 0};
  games[n++] = {5, 1};
  games[n++] = {6, 0};
  return games;
}

}  // namespace

TTableSlot LevelSlot(int level, int slot) { return {kLevelTable[level], slot + 1}; }

std::span<const TRunGame> RunGames() {
  static const std::array<TRunGame, kResultSlots> games = MakeRunGames();
  return games;
}

}  // namespace quintrel
