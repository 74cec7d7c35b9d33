#include "data/instruction_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quintrel {
namespace {

TEST(InstructionSet, LevelsRunUpToTheWidestAndPortableEverywhere) {
  const TIsa widest = WidestIsa();
  EXPECT_TRUE(Runs(TIsa::Portable));
  for (const TIsa isa : kAllIsas) {
    EXPECT_EQ(Runs(isa), isa <= widest) << IsaName(isa);
  }
  if (RunsVectorPopcount()) {
    EXPECT_EQ(widest, TIsa::Avx512);
  }
  EXPECT_EQ(std::string(IsaName(TIsa::Portable)) + IsaName(TIsa::Avx2) + IsaName(TIsa::Avx512),
            "portableavx2avx512");
}

// Under each ceiling, and under two nested ones, the levels above it count
// as not running; the processor's own levels come back when the scopes end.
TEST(InstructionSet, AScopedCeilingHoldsEveryLevelAboveItBack) {
  const TIsa widest = WidestIsa();
  for (const TIsa ceiling : kAllIsas) {
    SCOPED_TRACE(IsaName(ceiling));
    const TIsa held = std::min(ceiling, widest);
    {
      const TScopedIsaCeiling scope(ceiling);
      EXPECT_EQ(WidestIsa(), held);
      for (const TIsa isa : kAllIsas) EXPECT_EQ(Runs(isa), isa <= held) << IsaName(isa);
      if (held != TIsa::Avx512) {
        EXPECT_FALSE(RunsVectorPopcount());
      }
      {
        const TScopedIsaCeiling wider(TIsa::Avx512);  // the lower ceiling holds
        EXPECT_EQ(WidestIsa(), held);
      }
      EXPECT_EQ(WidestIsa(), held);
    }
    EXPECT_EQ(WidestIsa(), widest);
  }
}

}  // namespace
}  // namespace quintrel
