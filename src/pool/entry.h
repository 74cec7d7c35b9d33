// A bracket entry of a pool: a pick for every one of the 63 result slots.
//
// A pick is an origin (sim/odds_field.h): the Teams slot whose path leads to
// the picked record, so that a pick and a tournament's occupant of the same
// slot (odds/kernels/kernel.h, TKernelOutcome) compare as one byte each.
// Picks are indexed like the result slots of the flat numbering: pick k is
// flat slot 64 + k (Last32 slots 0..31, Last16 32..47, ... Champion 62).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/odds_field.h"
#include "sim/bracket_shape.h"

namespace quintrel {

inline constexpr int kPicks = kResultSlots;
// The byte after the 63 picks, so that an entry fills 64 bytes; no origin.
inline constexpr std::uint8_t kNoPick = 0xFF;

struct TPickSlot {
  int Level;  // 1 Last32 .. 6 Champion
  int Slot;   // 0-based
};

constexpr int PickIndex(int level, int slot) { return FlatSlot(level, slot) - kFirstResultSlot; }
TPickSlot PickSlotOf(int pick);

struct TEntry {
  std::array<std::uint8_t, 64> Origin;

  TEntry() { Origin.fill(kNoPick); }
  std::uint8_t& At(int level, int slot) { return Origin[PickIndex(level, slot)]; }
  std::uint8_t At(int level, int slot) const { return Origin[PickIndex(level, slot)]; }
  friend bool operator==(const TEntry&, const TEntry&) = default;
};

// Whether an origin can hold a level's 0-based slot in the field: on the
// slot's path, and not ruled out by a decided slot.
bool CanHold(const TOddsField& field, int level, int slot, int origin);

// The entrant of the field (index into Entrants) a pick names.
int PickedEntrant(const TOddsField& field, int level, int origin);

// The first pick, in pick order, that breaks a rule, with the problem in
// words naming teams by their UTF-8 names: a slot without a pick, an origin
// that cannot hold the slot, a decided slot picked otherwise, a pick that is
// none of the picks of the two slots feeding it (a decided slot is exempt
// from this last rule: it holds its record whatever is picked below it).
struct TEntryProblem {
  int Pick;
  std::string Message;
};
std::optional<TEntryProblem> CheckEntry(const TOddsField& field, const TEntry& entry);

}  // namespace quintrel
