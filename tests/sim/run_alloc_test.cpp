// A Run makes no heap allocation: records move by copy between fixed tables
// and names reach the observer as views. Built as its own program, since it
// counts every allocation through the replaced global operator new.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "data/random.h"
#include "sim/run.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

int* volatile sink;  // keeps the probe allocation from being optimised away

class TNullObserver final : public TRunObserver {
 public:
  void SlotShown(TTableId, int, std::string_view) override {}
};

TEST(RunAllocation, FullRunAllocatesNothing) {
  testing::ZeroAllTables();
  testing::FillField();
  RandomState = 4711;
  TNullObserver observer;
  const std::int64_t before = bench::AllocationCount();
  PlayAllGames(observer);
  EXPECT_EQ(bench::AllocationCount() - before, 0);
  // The counter itself sees allocations, so a zero above means something.
  const std::int64_t probe = bench::AllocationCount();
  sink = new int(1);
  delete sink;
  EXPECT_EQ(bench::AllocationCount() - probe, 1);
}

}  // namespace
}  // namespace quintrel
