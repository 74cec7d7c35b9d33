#include "pool/entry_standing.h"

namespace quintrel {

TEntryMarks MarkEntry(const TOddsField& results_field, const TEntry& entry) {
  TEntryMarks marks;
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    const int origin = entry.Origin[static_cast<std::size_t>(pick)];
    const int decided = results_field.DecidedOrigin[at.Level][at.Slot];
    TPickMark& mark = marks[static_cast<std::size_t>(pick)];
    if (decided >= 0) {
      mark = {decided == origin ? TPickState::Right : TPickState::Wrong, decided};
    } else {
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
    const std::int64_t points =
        PickPoints(results_field, scoring, at.Level, entry.Origin[static_cast<std::size_t>(pick)]);
    if (state == TPickState::Right) standing.Score += points;
    standing.Max += points;
  }
  return standing;
}

}  // namespace quintrel
