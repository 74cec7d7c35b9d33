// An entry measured against the games played so far: each pick right, wrong
// (its slot won by another team), dead (its team is out, its slot still to
// play) or open, and the entry's score and the most it can still reach. The
// picture marks an entry's picks with it and the pool's standings use the
// same score and maximum.
#pragma once

#include <array>
#include <cstdint>

#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"

namespace quintrel {

enum class TPickState : std::uint8_t {
  Right,  // the slot is decided for the picked team
  Wrong,  // the slot is decided for another team (TPickMark::Occupant)
  Dead,   // the slot is still to play, but the picked team can no longer reach it
  Open,   // the slot is still to play and the picked team can still reach it
};

struct TPickMark {
  TPickState State = TPickState::Open;
  int Occupant = -1;  // the origin the decided slot holds; -1 when the slot is still to play
};

using TEntryMarks = std::array<TPickMark, kPicks>;

// Each pick of the entry (indexed like TEntry::Origin) against the field with
// the results applied (ApplyConditions(field, results).Field): a decided slot,
// of the bracket file or of a result, is right or wrong; a slot still to play
// is open while the picked origin can still hold it (Possible) and dead when
// not. The entry must be whole (CheckEntry on the field without the results
// finds nothing). Cannot fail.
TEntryMarks MarkEntry(const TOddsField& results_field, const TEntry& entry);

struct TEntryStanding {
  std::int64_t Score = 0;  // the points of the right picks
  std::int64_t Max = 0;    // Score plus the points of the open picks
};

// The entry's score and the most it can still reach under the scoring, on the
// field with the results applied (as for MarkEntry): the points (PickPoints)
// of the right picks, and those plus the points of the open picks. Wrong and
// dead picks score nothing. Cannot fail (63 picks of at most kMaxTablePoints
// plus a rank stay far inside 64 bits).
TEntryStanding EntryStanding(const TOddsField& results_field, const TScoring& scoring,
                             const TEntry& entry);

}  // namespace quintrel
