/*
 * Maps levels to their tables and builds the order of the Run's 63 games once. RunGames hands out
 * a static array that MakeRunGames fills on first use.
 */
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
      for (int slot = 0; slot < LevelSlots(round); ++slot) {
        if (SlotRegion(round, slot) == region) games[n++] = {round, slot};
      }
    }
  }
  // Each region holds 8 + 4 + 2 + 1 games in rounds 1 to 4, so the four regions fill 0..59, and
  // the semifinals and final take 60..62.
  games[n++] = {5, 0};
  games[n++] = {5, 1};
  games[n++] = {6, 0};
  return games;
}

}  // namespace

TTableSlot LevelSlot(int level, int slot) { return {kLevelTable[level], slot + 1}; }

int TableLevel(TTableId table) {
  for (int level = 0; level < kLevels; ++level) {
    if (kLevelTable[level] == table) return level;
  }
  return 0;  // not reached: every table has its level
}

std::span<const TRunGame> RunGames() {
  static const std::array<TRunGame, kResultSlots> games = MakeRunGames();
  return games;
}

}  // namespace quintrel
