#include "pool_fields.h"

#include "data/tables.h"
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

TOddsField SampleFieldWithDecidedSlots() {
  LoadSampleField();
  AddDecidedSlots();
  return BuildOddsField();
}

}  // namespace quintrel::testing
