/*
 * Builds shared fixtures for the pool tests. Each field builder first resets or loads the global
 * tables, then marks slots decided or applies lock conditions, and last turns the tables into an
 * odds field with BuildOddsField, so the order of those calls matters. The remaining helpers
 * derive entries and champion picks from a field, rewrite file text line by line, and split
 * payouts among tied scores.
 */
#include "pool_fields.h"

#include <algorithm>

#include "data/tables.h"
#include "odds/conditions.h"
#include "odds_fields.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel::testing {

TOddsField EightLeftField() {
  ZeroAllTables();
  FillField();
  for (int slot = 1; slot <= 8; ++slot) {
    // Teams is read from index 1: slot 1 takes Teams[1], slot 2 Teams[9], and slot 8 Teams[57],
    // the first team of each block of eight.
    TTeam decided = Teams[8 * slot - 7];
    decided.Wins += 3;
    Last8[slot] = decided;
  }
  return BuildOddsField();
}

TEntry TopEntry() {
  TEntry entry;
  // Level 0 is skipped, so only the picked levels from 1 to kLevels - 1 are filled; the origin is
  // cast to a byte, the type the entry stores.
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      entry.At(level, slot) = static_cast<std::uint8_t>(FirstOrigin(level, slot));
    }
  }
  return entry;
}

TOddsField TwoResultsField() {
  ZeroAllTables();
  FillField();
  // Each condition is kind, entrant, level: entrant 0 locked to level 2 and entrant 5 locked to
  // level 1.
  const TCondition results[] = {{TConditionKind::Lock, 0, 2}, {TConditionKind::Lock, 5, 1}};
  return ApplyConditions(BuildOddsField(), results).Field;
}

TOddsField SampleFieldWithDecidedSlots() {
  LoadSampleField();
  AddDecidedSlots();
  return BuildOddsField();
}

int OtherChampion(const TOddsField& field, const TEntry& entry) {
  for (int origin = 0; origin < kOrigins; ++origin) {
    // Origins are tried from lowest up, so the result is the lowest origin that can hold level 6
    // slot 0 and is not one of the entry's two level-5 picks.
    if (CanHold(field, 6, 0, origin) && origin != entry.At(5, 0) && origin != entry.At(5, 1)) {
      return origin;
    }
  }
  return -1;
}

std::string EditedText(const std::vector<std::string>& lines, const TLineEdit& edit,
                       std::string_view ending) {
  std::string text;
  // The counter runs from 1 so it matches edit.Line. If edit.Line is outside 1..size, every line
  // is copied unchanged.
  for (std::size_t line = 1; line <= lines.size(); ++line) {
    if (static_cast<int>(line) != edit.Line) {
      text += lines[line - 1];
    } else if (edit.Text.empty()) {
      continue;
    } else {
      text += edit.Text;
    }
    text += ending;
  }
  return text;
}

TPlaceShare PlaceShare(const std::vector<std::int64_t>& scores, std::size_t e,
                       const std::vector<double>& payouts) {
  const long above =
      std::count_if(scores.begin(), scores.end(), [&](std::int64_t s) { return s > scores[e]; });
  TPlaceShare place;
  place.Tied = std::count(scores.begin(), scores.end(), scores[e]);
  place.First = above == 0;
  // Tied entries cover the zero-based places from above to above + Tied - 1, and places past the
  // end of payouts add nothing. For scores {10, 7, 7, 3}, entry 1 and payouts {0.5, 0.3, 0.2}:
  // above = 1, Tied = 2, and places 1 and 2 give 0.5.
  for (long at = above; at < above + place.Tied; ++at) {
    if (at < static_cast<long>(payouts.size())) place.Paid += payouts[at];
  }
  // Tied is at least 1, because entry e counts itself, so this never divides by zero; the example
  // above pays 0.25 to each tied entry.
  place.Paid /= place.Tied;
  return place;
}

}  // namespace quintrel::testing
