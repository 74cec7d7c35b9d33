// The four regions of the field and where each one's slots lie in a table.
// Region numbers run 1 South, 2 East, 3 West, 4 Mid West; every table of the
// first four rounds keeps a region's slots together in that order.
#pragma once

#include <string_view>

#include "data/tables.h"

namespace quintrel {

// Slots First..Last of a table, counted from 1.
struct TSlotRange {
  int First;
  int Last;

  int Count() const { return Last - First + 1; }
  bool operator==(const TSlotRange&) const = default;
};

// "South", "East", "West" or "Mid West" for region 1..4; empty for any other.
std::string_view RegionName(int region);

// The slots of region 1..4 in Teams, Last32, Last16, Last8 or FinalFour: a
// quarter of the table each (Teams: South 1-16, ..., Mid West 49-64). The
// caller passes one of those tables and a region 1..4.
TSlotRange RegionSlots(TTableId table, int region);

// The region (1..4) of slot k of a table of `slots` slots, for Teams, Last32,
// Last16, Last8 and FinalFour.
int RegionOfSlot(int slots, int k);

}  // namespace quintrel
