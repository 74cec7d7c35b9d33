#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/error.h"
#include "data/random.h"
#include "data/tables.h"
#include "sim/game.h"
#include "sim_test_support.h"

namespace quintrel {
namespace {

using testing::MakeTeam;
using testing::TScriptedDraws;

enum class TWinner { A, B };

struct TTrialCase {
  const char* What;
  double pA, pB;
  std::vector<double> Draws;
  TWinner Winner;
  int DrawsUsed;
};

void PrintTo(const TTrialCase& c, std::ostream* os) { *os << c.What; }

class PlayTrialsScripted : public ::testing::TestWithParam<TTrialCase> {};

TEST_P(PlayTrialsScripted, DrawsInOrderAndZeroesTheLoser) {
  const TTrialCase& c = GetParam();
  TScriptedDraws script(c.Draws);
  // Slot numbers the model must not interpret: the winner's comes back as it went in.
  std::int32_t slot_a = 7;
  std::int32_t slot_b = -3;
  PlayTrials(c.pA, c.pB, slot_a, slot_b);
  if (c.Winner == TWinner::A) {
    EXPECT_EQ(slot_a, 7) << c.What;
    EXPECT_EQ(slot_b, 0) << c.What;
  } else {
    EXPECT_EQ(slot_a, 0) << c.What;
    EXPECT_EQ(slot_b, -3) << c.What;
  }
  EXPECT_EQ(script.Used(), c.DrawsUsed) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Trials, PlayTrialsScripted,
    ::testing::Values(
        TTrialCase{"A scores, r3 <= pA draws no r4", 0.5, 0.5, {0.1, 0.9, 0.2}, TWinner::A, 3},
        TTrialCase{"B scores after A fails on r2", 0.5, 0.5, {0.1, 0.2, 0.7, 0.3}, TWinner::B, 4},
        TTrialCase{
            "a void trial of two draws first", 0.5, 0.5, {0.9, 0.2, 0.1, 0.9, 0.2}, TWinner::A, 5},
        TTrialCase{"a void trial where both score first",
                   0.5,
                   0.5,
                   {0.1, 0.9, 0.9, 0.1, 0.1, 0.9, 0.2},
                   TWinner::A,
                   7},
        TTrialCase{"r1 equal to pA is a success", 0.5, 0.5, {0.5, 0.9, 0.2}, TWinner::A, 3},
        TTrialCase{"r4 equal to pB is a success", 0.5, 0.5, {0.9, 0.7, 0.5}, TWinner::B, 3},
        TTrialCase{"r2 equal to pB keeps A from scoring",
                   0.5,
                   0.5,
                   {0.1, 0.5, 0.2, 0.1, 0.9, 0.2},
                   TWinner::A,
                   6},
        TTrialCase{
            "r3 equal to pA draws no r4", 0.5, 0.5, {0.9, 0.5, 0.9, 0.9, 0.1}, TWinner::B, 5},
        // r3 = 0.5 lies between the chances: judged against pA (0.25) it fails,
        // so r4 is drawn and B scores; judged against pB it would not.
        TTrialCase{"r3 is judged against pA", 0.25, 0.75, {0.9, 0.5, 0.6}, TWinner::B, 3},
        TTrialCase{
            "r2 is judged against pB", 0.25, 0.75, {0.2, 0.5, 0.1, 0.2, 0.8, 0.1}, TWinner::A, 6}));

class PlayGameTest : public ::testing::Test {
 protected:
  void SetUp() override { RandomState = 12345; }
  void TearDown() override { SetDrawScript(nullptr, nullptr); }
};

TEST_F(PlayGameTest, JudgesEachSideByItsOwnRecord) {
  const TTeam strong = MakeTeam("Strong", 1, 30, 3);   // 0.904970
  const TTeam weak = MakeTeam("Weak", 16, 18, 15);     // 0.232091
  const std::vector<double> draws = {0.5, 0.95, 0.5};  // A succeeds, B fails; then r3 <= pA
  {
    TeamA = strong;
    TeamB = weak;
    TScriptedDraws script(draws);
    std::int32_t slot_a = 1, slot_b = 2;
    PlayGame(slot_a, slot_b);
    EXPECT_EQ(slot_a, 1);
    EXPECT_EQ(slot_b, 0);
    EXPECT_EQ(script.Used(), 3);
  }
  {
    // The same draws with the sides swapped: r1 fails for the weak A, r3 = 0.95
    // fails too, and r4 = 0.5 is a success for the strong B.
    TeamA = weak;
    TeamB = strong;
    TScriptedDraws script(draws);
    std::int32_t slot_a = 1, slot_b = 2;
    PlayGame(slot_a, slot_b);
    EXPECT_EQ(slot_a, 0);
    EXPECT_EQ(slot_b, 2);
    EXPECT_EQ(script.Used(), 3);
  }
}

TEST_F(PlayGameTest, RecordWithoutAChanceDecidesNothingAndDrawsNothing) {
  for (const bool bad_is_a : {true, false}) {
    TeamA = MakeTeam("A", 3, bad_is_a ? -31 : 20, 4);
    TeamB = MakeTeam("B", 3, bad_is_a ? 20 : -31, 4);
    RandomState = 777;
    std::int32_t slot_a = 5, slot_b = 6;
    try {
      PlayGame(slot_a, slot_b);
      FAIL() << "no error";
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), "Floating point division by zero");
    }
    EXPECT_EQ(slot_a, 5);
    EXPECT_EQ(slot_b, 6);
    EXPECT_EQ(RandomState, 777u);
  }
}

struct TOddsCase {
  const char* What;
  TTeam A, B;
  double WinA;  // the documented chance of A winning the game
};

// Plays many games from a fixed state: the outcome is the same on every run,
// and the tolerance of five standard deviations keeps an honest model well
// inside it while a wrong comparison or draw order falls outside.
TEST_F(PlayGameTest, WinsGamesAsOftenAsTheModelSays) {
  const TOddsCase cases[] = {
      {"two empty records", MakeTeam("", 0, 0, 0), MakeTeam("", 0, 0, 0), 0.5},
      {"0.904970 v 0.232091", MakeTeam("", 1, 30, 3), MakeTeam("", 16, 18, 15), 0.990197},
      {"0.415296 v 0.388115", MakeTeam("", 8, 20, 12), MakeTeam("", 9, 20, 12), 0.537161},
  };
  constexpr int kGames = 200000;
  for (const TOddsCase& c : cases) {
    RandomState = 20150315;
    TeamA = c.A;
    TeamB = c.B;
    int a_wins = 0;
    for (int i = 0; i < kGames; ++i) {
      std::int32_t slot_a = 1, slot_b = 2;
      PlayGame(slot_a, slot_b);
      if (slot_b == 0) ++a_wins;
    }
    const double share = static_cast<double>(a_wins) / kGames;
    const double sigma = std::sqrt(c.WinA * (1 - c.WinA) / kGames);
    EXPECT_NEAR(share, c.WinA, 5 * sigma) << c.What;
  }
}

// Many chances at once are the very doubles WinChance gives one at a time
// (the kernels' thresholds and the exact odds rest on them), over an odd
// count so that a partly filled vector is covered; a zero divisor anywhere
// sends the caller back to WinChance for the error.
TEST(WinChances, AreWinChanceBitForBitAndRefuseZeroDivisors) {
  const std::int32_t rank[] = {1, 16, 8, 0, -5, 2147483647, 3, 12, 7};
  const std::int32_t wins[] = {30, 18, 20, 0, 40, -30, 2147483645, 11, 0};
  const std::int32_t losses[] = {3, 15, 12, 0, 1, 7, -2147483640, 0, 25};
  constexpr int kCount = 9;
  double chances[kCount];
  ASSERT_TRUE(WinChances(rank, wins, losses, kCount, chances));
  for (int i = 0; i < kCount; ++i) {
    const double one = WinChance(rank[i], wins[i], losses[i]);
    EXPECT_EQ(std::memcmp(&chances[i], &one, sizeof one), 0) << i << ": " << chances[i];
  }
  const std::int32_t no_n[] = {5, -31};  // Wins + 31 = 0 for the second
  const std::int32_t no_l[] = {5, 0};
  EXPECT_FALSE(WinChances(rank, no_n, no_l, 2, chances));
  const std::int32_t sum_wins[] = {5, 3};
  const std::int32_t sum_losses[] = {5, -5};  // Wins + Losses + 2 = 0 for the second
  EXPECT_FALSE(WinChances(rank, sum_wins, sum_losses, 2, chances));
}

TEST(GameOdds, DocumentedFiguresFollowFromTheChances) {
  EXPECT_EQ(std::lround(GameWinChance(WinChance(1, 30, 3), WinChance(16, 18, 15)) * 1e6), 990197);
  EXPECT_EQ(std::lround(GameWinChance(WinChance(8, 20, 12), WinChance(9, 20, 12)) * 1e6), 537161);
  EXPECT_EQ(std::lround(GameWinChance(0.904970, 0.232091) * 1e6), 990197);
}

TEST(GameOdds, EqualChancesAreEvenAndSwappingSidesComplements) {
  for (const double p : {0.05, 0.367360, 0.5, 0.904970}) EXPECT_DOUBLE_EQ(GameWinChance(p, p), 0.5);
  for (const double pA : {0.1, 0.415296, 0.9}) {
    for (const double pB : {0.2, 0.388115, 0.8}) {
      EXPECT_NEAR(GameWinChance(pA, pB) + GameWinChance(pB, pA), 1.0, 1e-12) << pA << " " << pB;
      EXPECT_EQ(GameWinChance(pA, pB) > 0.5, pA > pB) << pA << " " << pB;
    }
  }
}

}  // namespace
}  // namespace quintrel
