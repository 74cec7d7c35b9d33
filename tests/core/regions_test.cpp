/*
 * Checks how bracket slots split into four regions of equal size. In the cases here,
 * RegionOfSlot(slots, slot) gives (slot - 1) * 4 / slots + 1, and RegionSlots gives the contiguous
 * slot range of a region in each regional table.
 */
#include "data/regions.h"

#include <gtest/gtest.h>

namespace quintrel {
namespace {

TEST(RegionsTest, RegionOfSlot) {
  const struct {
    int slots, slot, region;
  } cases[] = {
      {64, 1, 1}, {64, 16, 1}, {64, 17, 2}, {64, 48, 3}, {64, 49, 4}, {64, 64, 4},
      {32, 8, 1}, {32, 9, 2},  {16, 5, 2},  {8, 5, 3},   {4, 3, 3},   {4, 4, 4},
  };
  // For example, 8 slots and slot 5 give (5 - 1) * 4 / 8 + 1 = 3.
  for (const auto& c : cases) EXPECT_EQ(RegionOfSlot(c.slots, c.slot), c.region);
}

TEST(RegionsTest, NamesInRegionOrder) {
  EXPECT_EQ(RegionName(1), "South");
  EXPECT_EQ(RegionName(2), "East");
  EXPECT_EQ(RegionName(3), "West");
  EXPECT_EQ(RegionName(4), "Mid West");
  // Numbers outside 1..4 give an empty name.
  EXPECT_EQ(RegionName(0), "");
  EXPECT_EQ(RegionName(5), "");
}

TEST(RegionsTest, SlotRangesOfTheRegionalTables) {
  const struct {
    TTableId table;
    int region;
    TSlotRange slots;
  } cases[] = {
      {TTableId::Teams, 1, {1, 16}},  {TTableId::Teams, 4, {49, 64}},
      {TTableId::Last32, 2, {9, 16}}, {TTableId::Last16, 3, {9, 12}},
      {TTableId::Last8, 4, {7, 8}},   {TTableId::FinalFour, 3, {3, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegionSlots(c.table, c.region), c.slots) << TableName(c.table) << " " << c.region;
  }
}

TEST(RegionsTest, RangesTileEachTableAndAgreeWithRegionOfSlot) {
  for (const TTableId table : {TTableId::Teams, TTableId::Last32, TTableId::Last16, TTableId::Last8,
                               TTableId::FinalFour}) {
    // next is the first slot the following region must start at, so the ranges must be in order,
    // without gaps, and end at TableSlots(table).
    int next = 1;
    for (int region = 1; region <= kRegionCount; ++region) {
      const TSlotRange range = RegionSlots(table, region);
      EXPECT_EQ(range.First, next) << TableName(table) << " " << region;
      for (int k = range.First; k <= range.Last; ++k) {
        EXPECT_EQ(RegionOfSlot(TableSlots(table), k), region) << TableName(table) << " " << k;
      }
      next = range.Last + 1;
    }
    EXPECT_EQ(next, TableSlots(table) + 1) << TableName(table);
  }
}

}  // namespace
}  // namespace quintrel
