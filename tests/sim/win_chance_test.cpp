/*
 * Checks WinChance in three ways: against a table of reference chances rounded to six places,
 * against the upper bound it approaches for rank 0, and for the floating-point TError it raises
 * when a divisor is zero. Other cases show that 32-bit sums that wrap past zero still give a
 * chance strictly between 0 and 1. The last test checks GameCanNeverEnd and DecisiveTrialChance,
 * the two values the bracket check judges games by, on the same pairs of chances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/error.h"
#include "sim/game.h"

namespace quintrel {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct TChanceCase {
  std::int32_t Rank, Wins, Losses;
  // WinChance times 1e6, rounded by std::lround; for rank 0 with a 0-0 record the chance is
  // 0.367360, stored as 367360.
  long Millionths;  // the chance rounded to six places
};

void PrintTo(const TChanceCase& c, std::ostream* os) {
  *os << c.Rank << "," << c.Wins << "," << c.Losses;
}

class WinChanceReference : public ::testing::TestWithParam<TChanceCase> {};

TEST_P(WinChanceReference, MatchesToSixPlaces) {
  const TChanceCase c = GetParam();
  EXPECT_EQ(std::lround(WinChance(c.Rank, c.Wins, c.Losses) * 1e6), c.Millionths);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceTable, WinChanceReference,
    ::testing::Values(TChanceCase{0, 0, 0, 367360}, TChanceCase{1, 0, 0, 357192},
                      TChanceCase{1, 30, 3, 904970}, TChanceCase{1, 31, 3, 908049},
                      TChanceCase{8, 20, 12, 415296}, TChanceCase{9, 20, 12, 388115},
                      TChanceCase{16, 18, 15, 232091}, TChanceCase{16, 19, 15, 236733}));

// With a million wins and no losses the chance must stay below the bound yet come within 1e-4 of
// it, so the bound is approached but never reached.
TEST(WinChance, NeverReachesTheBoundOfTheStrongestRank) {
  // d is at least 1/19, so no record reaches 1 / sqrt(1 + 2 pi / 361).
  const double bound = 1.0 / std::sqrt(1.0 + 2.0 * 3.14159265358979323846 / 361.0);
  EXPECT_LT(WinChance(0, 1000000, 0), bound);
  EXPECT_GT(WinChance(0, 1000000, 0), bound - 1e-4);
}

struct TFaultCase {
  const char* What;
  std::int32_t Rank, Wins, Losses;
  const char* Message;
};

void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.What; }

class WinChanceFault : public ::testing::TestWithParam<TFaultCase> {};

// FAIL only runs if WinChance returns; a case passes only when the TError's kind is FloatingPoint
// and its message is the expected one.
TEST_P(WinChanceFault, RaisesTheFloatingPointError) {
  const TFaultCase c = GetParam();
  try {
    WinChance(c.Rank, c.Wins, c.Losses);
    FAIL() << c.What << ": no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::FloatingPoint) << c.What;
    EXPECT_EQ(error.Message(), c.Message) << c.What;
  }
}

// A nonzero value over zero is reported as division by zero and zero over zero as an invalid
// operation, as the paired cases below show.
constexpr const char* kDivByZero = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";

// W + 31 is zero when Wins is -31, and N, as the cases show, is Wins + Losses + 2: -1 + -1 + 2 and
// 0 + -2 + 2 are both 0. The numerator decides which message is given: rank 1 gives 1 / 0 and rank
// 0 gives 0 / 0.
INSTANTIATE_TEST_SUITE_P(
    ZeroDivisors, WinChanceFault,
    ::testing::Values(
        TFaultCase{"R / (W + 31) with W = -31", 1, -31, 0, kDivByZero},
        TFaultCase{"0 / (W + 31)", 0, -31, 5, kInvalid},
        TFaultCase{"W / N with N = 0", 5, -1, -1, kDivByZero},
        TFaultCase{"0 / N", 5, 0, -2, kInvalid},
        // e is formed before g: both divisors are zero, and e's 0/0 is what is reported.
        TFaultCase{"e before g", 0, -31, 29, kInvalid},
        // N is a wrapping 32-bit sum: 2^31 - 1 + 2^31 - 1 + 2 is 0.
        TFaultCase{"wrapped N", 3, kMax, kMax, kDivByZero}));

TEST(WinChance, WrappingSumsThatMissZeroGiveAChance) {
  // R + 1 and W + 31 wrap instead of overflowing; the results are ordinary chances.
  const struct {
    std::int32_t Rank, Wins, Losses;
  } cases[] = {{kMax, 0, 0}, {1, kMax - 30, 0}, {1, kMax, 0}, {kMin, kMin, kMin}};
  for (const auto& c : cases) {
    const double chance = WinChance(c.Rank, c.Wins, c.Losses);
    EXPECT_GT(chance, 0.0);
    EXPECT_LT(chance, 1.0);
  }
}

// What the bracket check judges games by.
TEST(GameChances, DecisiveTrialsAndGamesThatCanNeverEnd) {
  // The same value the undecidable-game tests use as the largest draw, (2^32 - 1) / 2^32; below is
  // the next double toward zero.
  const double largest = 4294967295.0 / 4294967296.0;
  const double below = std::nextafter(largest, 0.0);
  const struct {
    double pA, pB;
    // Worked for 0.5 v 0.5: a = b = 0.25, so 0.25 * 0.75 + 0.25 * 0.75 = 0.375. For 0.25 v 0.75: a
    // = 0.0625, b = 0.5625, giving 0.02734375 + 0.52734375 = 0.5546875.
    double Decisive;  // a (1 - b) + b (1 - a), a = pA (1 - pB), b = (1 - pA) pB
    bool NeverEnds;
  } cases[] = {
      {0.5, 0.5, 0.375, false},      {0.25, 0.75, 0.5546875, false}, {1.0, 0.0, 1.0, false},
      {largest, largest, 0.0, true}, {1.0, largest, 0.0, true},      {below, largest, 0.0, false},
      {largest, below, 0.0, false},
  };
  for (const auto& c : cases) {
    // The two checks are independent: below v largest has a decisive chance within 1e-9 of zero,
    // yet the game can still end.
    EXPECT_EQ(GameCanNeverEnd(c.pA, c.pB), c.NeverEnds) << c.pA << " " << c.pB;
    EXPECT_NEAR(DecisiveTrialChance(c.pA, c.pB), c.Decisive, 1e-9) << c.pA << " " << c.pB;
  }
}

}  // namespace
}  // namespace quintrel
