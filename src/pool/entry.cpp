/*
 * Maps pick indices to level and slot, and checks an entry pick by pick in that order, reporting
 * the first broken rule with its slot and the UTF-8 team names involved. Lower levels come first
 * in pick order, so feeders are always checked before the picks they feed.
 */
#include "pool/entry.h"

#include "data/cp1252.h"
#include "sim/vocabulary.h"

namespace quintrel {

namespace {

std::string QuotedName(const TOddsField& field, int level, int origin) {
  return "\"" + Utf8OfBytes(NameOf(field.Entrants[PickedEntrant(field, level, origin)].Record)) +
         "\"";
}

}  // namespace

TPickSlot PickSlotOf(int pick) {
  int level = 1;
  // Walks past whole levels: pick 40 skips the 32 level-1 slots and lands at level 2, slot 8.
  while (pick >= LevelSlots(level)) {
    pick -= LevelSlots(level);
    ++level;
  }
  return {level, pick};
}

bool CanHold(const TOddsField& field, int level, int slot, int origin) {
  // The range check comes first, so kNoPick or a stray byte never indexes PathSlot or Possible.
  return origin >= 0 && origin < kOrigins && PathSlot(level, origin) == slot &&
         field.Possible[level][origin];
}

int PickedEntrant(const TOddsField& field, int level, int origin) {
  return field.EntrantOf[level][origin];
}

std::optional<TEntryProblem> CheckEntry(const TOddsField& field, const TEntry& entry) {
  for (int pick = 0; pick < kPicks; ++pick) {
    // Plain names, not a structured binding: the lambda below captures them.
    const TPickSlot at = PickSlotOf(pick);
    const int level = at.Level;
    const int slot = at.Slot;
    const int origin = entry.Origin[pick];
    const auto problem = [&](std::string text) {
      return TEntryProblem{pick, FormatTableSlot(LevelSlot(level, slot)) + ": " + std::move(text)};
    };
    if (origin == kNoPick) return problem("no pick");
    if (!CanHold(field, level, slot, origin)) {
      if (field.IsDecided(level, slot)) {
        return problem("decided for " + QuotedName(field, level, field.DecidedOrigin[level][slot]) +
                       " in the bracket file; pick it");
      }
      return problem("a team that cannot reach this slot");
    }
    if (field.IsDecided(level, slot)) continue;
    const int below = PathSlot(level - 1, origin);
    // Level 1 has no picked feeders: passing CanHold already puts the origin on its Teams path.
    if (level == 1 || entry.At(level - 1, below) == origin) continue;
    const int first = 2 * slot;
    // Every earlier pick has passed CanHold, so both feeders named here are valid origins.
    return problem(QuotedName(field, level, origin) + " is not among the picks feeding it (" +
                   FormatTableSlot(LevelSlot(level - 1, first)) + " " +
                   QuotedName(field, level - 1, entry.At(level - 1, first)) + ", " +
                   FormatTableSlot(LevelSlot(level - 1, first + 1)) + " " +
                   QuotedName(field, level - 1, entry.At(level - 1, first + 1)) + ")");
  }
  return std::nullopt;
}

}  // namespace quintrel
