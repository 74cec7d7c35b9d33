/*
 * Measures an entry against the field with the results applied. MarkEntry sorts each pick by
 * whether its slot is decided (right or wrong) or still to play (open or dead, by CanHold).
 * EntryStanding reuses those marks: a right pick adds its points to both the score and the
 * maximum, an open pick adds only to the maximum, and wrong and dead picks add nothing.
 */
#include "pool/entry_standing.h"

#include <algorithm>

namespace quintrel {

TEntryMarks MarkEntry(const TOddsField& results_field, const TEntry& entry) {
  TEntryMarks marks;
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    const int origin = entry.Origin[static_cast<std::size_t>(pick)];
    // A negative DecidedOrigin means the slot is still to play.
    const int decided = results_field.DecidedOrigin[at.Level][at.Slot];
    TPickMark& mark = marks[static_cast<std::size_t>(pick)];
    if (decided >= 0) {
      // The decided origin is recorded as Occupant whether the pick was right or wrong.
      mark = {decided == origin ? TPickState::Right : TPickState::Wrong, decided};
    } else {
      // Occupant stays -1 here.
      mark.State =
          CanHold(results_field, at.Level, at.Slot, origin) ? TPickState::Open : TPickState::Dead;
    }
  }
  return marks;
}

TEntryStanding EntryStanding(const TOddsField& results_field, const TScoring& scoring,
                             const TEntry& entry) {
  const TEntryMarks marks = MarkEntry(results_field, entry);
  TEntryStanding standing;
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickState state = marks[static_cast<std::size_t>(pick)].State;
    if (state != TPickState::Right && state != TPickState::Open) continue;
    const TPickSlot at = PickSlotOf(pick);
    const int origin = entry.Origin[static_cast<std::size_t>(pick)];
    if (state == TPickState::Right) {
      // A right pick is scored against the origin it actually beat, so any upset bonus uses the
      // real loser.
      const std::int64_t points = PickPointsBeating(results_field, scoring, at.Level, origin,
                                                    BeatenOrigin(results_field, at.Level, origin));
      standing.Score += points;
      standing.Max += points;
      continue;
    }
    // An open pick at most: its points and the largest upset bonus over a
    // team that can still hold the other feeding slot.
    const std::int64_t points = PickPoints(results_field, scoring, at.Level, origin);
    std::int64_t bonus = 0;
    if (scoring.Bonus == TBonus::Upset) {
      // The sibling of the picked team's feeding slot: flipping the low bit pairs slots 4 and 5,
      // for example.
      const int other = PathSlot(at.Level - 1, origin) ^ 1;
      for (int loser = FirstOrigin(at.Level - 1, other);
           loser < FirstOrigin(at.Level - 1, other) + SlotWidth(at.Level - 1); ++loser) {
        // At level 1 every candidate loser counts without a CanHold test. Higher up, only teams
        // that can still hold the other slot count.
        if (at.Level == 1 || CanHold(results_field, at.Level - 1, other, loser)) {
          // Taking the largest bonus means Max assumes the most rewarding opponent.
          bonus = std::max(bonus, UpsetBonus(results_field, at.Level, origin, loser));
        }
      }
    }
    standing.Max += points + bonus;
  }
  return standing;
}

}  // namespace quintrel
