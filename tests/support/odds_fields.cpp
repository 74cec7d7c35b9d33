#include "odds_fields.h"

#include <gtest/gtest.h>

#include "data/team.h"
#include "sim_test_support.h"
#include "storage/bracket_file.h"
#include "test_support.h"

namespace quintrel::testing {

const std::vector<TDecidedSetup> kDecidedSetups = {
    {TTableId::Last32, 1, 1},    // the first feeder
    {TTableId::Last32, 4, 8},    // the second feeder
    {TTableId::Last32, 10, 0},   // a name of its own
    {TTableId::Last16, 3, 11},   // above two played Last32 games
    {TTableId::Last16, 6, 0},    // a name of its own above played games
    {TTableId::Last32, 27, 54},  // below the decided Last16 slot 14
    {TTableId::Last32, 28, 55}, {TTableId::Last16, 14, 55},
    {TTableId::Last8, 7, 51},  // as a Run without a readable file leaves it
};

void LoadSampleField() {
  ZeroAllTables();
  bool ok = false;
  LoadBracketFrom(QUINTREL_SAMPLE_BRACKET, ok);
  ASSERT_TRUE(ok);
}

void AddDecidedSlots() {
  for (const TDecidedSetup& d : kDecidedSetups) {
    TTeam& slot = TableRecords(d.Table)[d.Slot - 1];
    if (d.MatchingTeam > 0) {
      // The team's own record with the wins it gained on the way.
      slot = Teams[d.MatchingTeam];
      slot.Wins += static_cast<int>(d.Table) - static_cast<int>(TTableId::Teams);
    } else {
      slot = MakeTeam(d.Table == TTableId::Last32 ? "Wildcard Tech" : "Upstart State", 9, 24, 9);
    }
  }
}

}  // namespace quintrel::testing
