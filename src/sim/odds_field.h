// The field the tournament odds are about: exactly what the next Run would play
// from the tables as they stand (after a reload of the bracket file, or as an
// earlier Run left them when no file could be read).
//
// Every record that can ever sit in a result slot has an "origin": the Teams
// slot (0-based, 0..63) whose path through the bracket leads to that slot. A
// game's winner keeps its origin; a decided slot holds one fixed record, given
// the origin of its entrant (below). So the occupant of a result slot is known
// from its origin alone, and the record it plays with follows from the origin
// and the slot's level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/tables.h"
#include "data/team.h"
#include "sim/bracket_shape.h"

namespace quintrel {

// One line of the odds: a team of the field, or a decided record whose name
// matches none of the teams that feed its slot.
struct TOddsEntrant {
  TTeam Record;      // the Teams record, or the decided record
  int TeamSlot = 0;  // Teams slot 1..64; 0 for a decided record of its own
  int Region = 0;    // 1 South, 2 East, 3 West, 4 Mid West
  // The highest decided slot this entrant holds (for a decided record of its
  // own: its slot); empty when it holds none.
  std::optional<TTableSlot> Decided;
};

struct TOddsField {
  // The 64 teams in slot order, then the decided records of their own in the
  // order Last32, Last16, Last8, each table in slot order.
  std::vector<TOddsEntrant> Entrants;

  // Per level 1..6 and 0-based slot: the origin a decided slot holds, or -1
  // when the slot is played. The tables decide levels 1 to 3; a what-if lock
  // (conditions.h) decides any level. Level 0 is never decided.
  std::array<std::array<int, kOrigins>, kLevels> DecidedOrigin;

  // Per level and origin: the record in the level's slot on the origin's path
  // when that origin holds it (the decided record above a decided slot, Wins
  // raised by one for every round won after it; Champion is not raised).
  std::array<std::array<TTeam, kOrigins>, kLevels> Occupant;

  // Per level and origin: whether the origin can hold the slot at all (false
  // below the origin a decided slot holds, for every origin but that one).
  std::array<std::array<bool, kOrigins>, kLevels> Possible;

  // Per level and origin: the index into Entrants credited when the origin
  // holds the level's slot.
  std::array<std::array<int, kOrigins>, kLevels> EntrantOf;

  bool IsDecided(int level, int slot) const { return DecidedOrigin[level][slot] >= 0; }

  // Whether the origin, holding its slot at level r - 1, plays the game of
  // round r: it can hold the slot and the target slot is not decided.
  bool Plays(int round, int origin) const {
    return Possible[round - 1][origin] && !IsDecided(round, PathSlot(round, origin));
  }
};

// Builds the field from the global tables: Teams, and the decided slots (Wins
// not 0) of Last32, Last16 and Last8. A decided slot's entrant is the first
// team feeding it (the two Teams slots under a Last32 slot, four under Last16,
// eight under Last8) whose name equals the decided record's byte for byte;
// when none does, the decided record is an entrant of its own. Reads the
// tables only; cannot fail.
TOddsField BuildOddsField();

// Sets Possible above level 0 as BuildOddsField derives it, for the decided
// slots as DecidedOrigin now holds them (after locks decided more of them).
void DerivePossible(TOddsField& field);

}  // namespace quintrel
