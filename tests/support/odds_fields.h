// Fields for the odds tests: the sample bracket, and the same with decided
// slots of every kind.
#pragma once

#include <vector>

#include "data/tables.h"

namespace quintrel::testing {

// Loads examples/brackets.txt into the tables (result tables zeroed).
void LoadSampleField();

// The decided slots AddDecidedSlots sets, for tests that look at them.
struct TDecidedSetup {
  TTableId Table;
  int Slot;
  int MatchingTeam;  // Teams slot whose name it bears, 0 for a name of its own
};
extern const std::vector<TDecidedSetup> kDecidedSetups;

// Decides result slots of the loaded field as a bracket file or an earlier Run
// would: Last32 slots holding the first and the second feeder, a Last32 slot
// with a name of its own, Last16 slots above played and above decided Last32
// slots (one with a name of its own), and a Last8 slot.
void AddDecidedSlots();

}  // namespace quintrel::testing
