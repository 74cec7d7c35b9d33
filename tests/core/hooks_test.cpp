// The test hooks share one style: Set<Hook> returns the hook it replaced, and
// each scoped guard puts back the hook that was installed before it, so guards
// nest.
#include <gtest/gtest.h>

#include "data/random.h"
#include "storage/file_api.h"
#include "storage/forwarding_file_api.h"

namespace quintrel {
namespace {

TTimeOfDay Noon() { return {12, 0, 0, 0}; }
TTimeOfDay Midnight() { return {0, 0, 0, 5}; }

std::uint32_t SeededState() {
  SeedFromClock();
  return RandomState;
}

TEST(HooksTest, ClockGuardsNest) {
  {
    const TScopedClockSource outer(Noon);
    EXPECT_EQ(SeededState(), 43200000u);
    {
      const TScopedClockSource inner(Midnight);
      EXPECT_EQ(SeededState(), 5u);
    }
    EXPECT_EQ(SeededState(), 43200000u);
  }
  EXPECT_EQ(SetClockSource(nullptr), nullptr);  // the system clock is back
}

double Quarter(void*) { return 0.25; }
double Count(void* calls) {
  ++*static_cast<int*>(calls);
  return 0.75;
}

TEST(HooksTest, DrawScriptGuardsNestWithTheirContexts) {
  int calls = 0;
  {
    const TScopedDrawScript outer(Count, &calls);
    EXPECT_EQ(NextReal(), 0.75);
    {
      const TScopedDrawScript inner(Quarter, nullptr);
      EXPECT_EQ(NextReal(), 0.25);
    }
    EXPECT_EQ(NextReal(), 0.75);
  }
  EXPECT_EQ(calls, 2);
  RandomState = 0;
  EXPECT_EQ(NextReal(), 1.0 / 4294967296.0);  // the generator again
}

TEST(HooksTest, FileApiGuardsNest) {
  ForwardingFileApi outer_api;
  ForwardingFileApi inner_api;
  {
    const TScopedFileApi outer(outer_api);
    EXPECT_EQ(&FileApi(), &outer_api);
    {
      const TScopedFileApi inner(inner_api);
      EXPECT_EQ(&FileApi(), &inner_api);
    }
    EXPECT_EQ(&FileApi(), &outer_api);
  }
  EXPECT_EQ(&FileApi(), &SystemFileApi());
}

}  // namespace
}  // namespace quintrel
