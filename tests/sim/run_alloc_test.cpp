// A Run makes no heap allocation: records move by copy between fixed tables
// and names reach the observer as views. Built as its own program, since it
// counts every allocation through the replaced global operator new.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "data/random.h"
#include "sim/tournament.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

int* volatile sink;  // keeps the probe allocation from being optimised away

TEST(RunAllocation, FullRunAllocatesNothing) {
  testing::ZeroAllTables();
  testing::FillField();
  const TTablesSnapshot field = CaptureTables();
  const TBracketSource source{.Tables = &field};
  RandomState = 4711;
  TNullObserver observer;
  const std::int64_t before = testing::AllocationCount();
  PlayRun("0", source, observer);
  EXPECT_EQ(testing::AllocationCount() - before, 0);
  EXPECT_NE(Champion[1].Rank, 0);  // the Run was played
  // The counter itself sees allocations, so a zero above means something.
  const std::int64_t probe = testing::AllocationCount();
  sink = new int(1);
  delete sink;
  EXPECT_EQ(testing::AllocationCount() - probe, 1);
}

}  // namespace
}  // namespace quintrel
