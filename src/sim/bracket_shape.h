// The shape of the bracket, as every part that walks it sees it: levels and
// their tables, slots per level, the path of a team up the bracket, one flat
// numbering of all 127 slots, and the order in which a Run plays the 63 games.
//
// A level is a table: 0 Teams, 1 Last32, 2 Last16, 3 Last8, 4 FinalFour,
// 5 Finalists, 6 Champion. Round r plays level r - 1 into level r. An
// "origin" is a Teams slot, 0-based (0..63): the record in any result slot
// started out in one Teams slot, and that slot's path leads through it.
#pragma once

#include <cstdint>
#include <span>

#include "data/tables.h"

namespace quintrel {

inline constexpr int kLevels = 7;
inline constexpr int kRounds = 6;
inline constexpr int kOrigins = 64;
// Levels that a Run does not replay when a slot's Wins is not 0.
inline constexpr int kLastDecidableLevel = 3;

inline constexpr TTableId kLevelTable[kLevels] = {
    TTableId::Teams,     TTableId::Last32,    TTableId::Last16,  TTableId::Last8,
    TTableId::FinalFour, TTableId::Finalists, TTableId::Champion};

// Slots at a level: 64 >> level.
constexpr int LevelSlots(int level) { return kOrigins >> level; }

// The 0-based slot at `level` on the path of an origin.
constexpr int PathSlot(int level, int origin) { return origin >> level; }

// The origins that can reach a level's 0-based slot: FirstOrigin .. + 2^level - 1.
constexpr int FirstOrigin(int level, int slot) { return slot << level; }
// How many origins can reach one slot of a level: 2^level.
constexpr int SlotWidth(int level) { return 1 << level; }
// The origins that can reach a level's 0-based slot, bit o for origin o.
constexpr std::uint64_t SlotOriginMask(int level, int slot) {
  return (~std::uint64_t{0} >> (kOrigins - SlotWidth(level))) << FirstOrigin(level, slot);
}
// The 0-based region (0 to 3, the regions' order) of a level's 0-based slot,
// for the levels a region holds alone (Teams to FinalFour).
constexpr int SlotRegion(int level, int slot) { return slot / (LevelSlots(level) / kRegionCount); }
// The level of a table: Teams 0 .. Champion 6.
int TableLevel(TTableId table);

// Slots of every level numbered in one range: level L slot j (0-based) is
// 128 - (128 >> L) + j, so Teams take 0..63, Last32 64..95, ... Champion 126.
inline constexpr int kFlatSlots = 127;
constexpr int FlatSlot(int level, int slot) { return 128 - (128 >> level) + slot; }
// The level whose slots a flat number falls among.
constexpr int FlatLevel(int flat) {
  int level = 0;
  while (level + 1 < kLevels && FlatSlot(level + 1, 0) <= flat) ++level;
  return level;
}
// The 63 result slots (Last32 1 to Champion) start here.
inline constexpr int kFirstResultSlot = 64;
inline constexpr int kResultSlots = 63;

struct TTableSlot {
  TTableId Table;
  int Slot;  // from 1

  friend bool operator==(const TTableSlot&, const TTableSlot&) = default;
};

// The table and slot (from 1) of a level's 0-based slot.
TTableSlot LevelSlot(int level, int slot);

// One game of a Run: the round (the level it fills) and its 0-based target slot.
struct TRunGame {
  int Round;
  int Slot;
};

// All 63 games in the order a Run plays them (decided targets included): each
// region's rounds 1 to 4 in region order, then the semifinals and the final.
std::span<const TRunGame> RunGames();

}  // namespace quintrel
