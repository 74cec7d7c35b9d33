#include "sim/seed_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "data/random.h"
#include "sim_test_support.h"

namespace quintrel {
namespace {

struct TSeedCase {
  const char* Text;
  std::int64_t Draws;  // how far the step moves the random source
};

void PrintTo(const TSeedCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class SeedText : public ::testing::TestWithParam<TSeedCase> {};

TEST_P(SeedText, DiscardsTheRoundedClampedCountPlusOne) {
  const TSeedCase c = GetParam();
  constexpr std::uint32_t kStart = 4242;
  RandomState = kStart;
  ApplySeedText(c.Text);
  EXPECT_EQ(RandomState, testing::StateAfterSteps(kStart, c.Draws));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SeedText,
    ::testing::Values(TSeedCase{"0", 1}, TSeedCase{"2.5", 3}, TSeedCase{"3.5", 5},
                      TSeedCase{"0.5", 1}, TSeedCase{"1.5", 3}, TSeedCase{"32766.5", 32767},
                      TSeedCase{"-7", 1}, TSeedCase{"-0.4", 1}, TSeedCase{"32767", 32768},
                      TSeedCase{"32767.4", 32768}, TSeedCase{"1e10", 32768},
                      TSeedCase{"1.7e308", 32768}, TSeedCase{"  4", 5}, TSeedCase{".", 1},
                      // Texts that are not numbers draw nothing.
                      TSeedCase{"abc", 0}, TSeedCase{"", 0}, TSeedCase{"4 ", 0},
                      TSeedCase{"\t4", 0}, TSeedCase{"1e", 0},
                      // Beyond the range of a double: treated as not a number.
                      TSeedCase{"1e400", 0}, TSeedCase{"-1e400", 0}));

}  // namespace
}  // namespace quintrel
