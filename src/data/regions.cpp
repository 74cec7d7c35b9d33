/*
 * Maps region numbers to names and to slot ranges, taking each region as an equal quarter of a
 * table's slots.
 */
#include "data/regions.h"

#include <array>

namespace quintrel {

namespace {

constexpr std::array<std::string_view, kRegionCount> kRegionNames = {"South", "East", "West",
                                                                     "Mid West"};

}  // namespace

std::string_view RegionName(int region) {
  if (region < 1 || region > kRegionCount) return {};
  return kRegionNames[static_cast<std::size_t>(region - 1)];
}

TSlotRange RegionSlots(TTableId table, int region) {
  const int per_region = TableSlots(table) / kRegionCount;
  // For Last16, per_region is 4, so region 3 gives slots 9..12.
  return {(region - 1) * per_region + 1, region * per_region};
}

// The inverse of RegionSlots: in a 64-slot table, slot 17 gives (17-1)/16+1 = 2.
int RegionOfSlot(int slots, int k) { return (k - 1) / (slots / kRegionCount) + 1; }

}  // namespace quintrel
