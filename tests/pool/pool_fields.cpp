#include "pool_fields.h"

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
    TTeam decided = Teams[8 * slot - 7];
    decided.Wins += 3;
    Last8[slot] = decided;
  }
  return BuildOddsField();
}

TEntry TopEntry() {
  TEntry entry;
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
  const TCondition results[] = {{TConditionKind::Lock, 0, 2}, {TConditionKind::Lock, 5, 1}};
  return ApplyConditions(BuildOddsField(), results).Field;
}

TOddsField SampleFieldWithDecidedSlots() {
  LoadSampleField();
  AddDecidedSlots();
  return BuildOddsField();
}

}  // namespace quintrel::testing
