// The pairwise kernel: a chance's threshold, the chances it refuses, games
// worked out by hand from known draws, every path against the portable one
// over many start states and chunk splits, the engine's counts the same on
// one thread and two, and the counts' fractions against the exact odds of a
// full field.
#include "odds/pairwise_kernel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/instruction_set.h"
#include "data/team.h"
#include "odds/conditions.h"
#include "odds/kernels/pairwise_kernel.h"
#include "odds/kernels/pairwise_plan.h"
#include "sim/odds_field.h"
#include "odds/sim_engine.h"
#include "odds_fields.h"
#include "sim/pair_chances.h"

namespace quintrel {
namespace {

// The random source's step, written out here apart from the kernels.
constexpr std::uint32_t kMultiplier = 134775813u;

std::uint32_t Step(std::uint32_t s) { return s * kMultiplier + 1u; }

// The multiplicative inverse mod 2^32 of an odd number, by Newton's method
// (each round doubles the correct low bits, from 3).
std::uint32_t Inverse(std::uint32_t a) {
  std::uint32_t x = a;
  for (int i = 0; i < 5; ++i) x *= 2u - a * x;
  return x;
}

// The S whose tournament i starts from `state`: fmix32 undone step by step.
std::uint32_t SeedForStartState(std::uint32_t state, std::uint64_t i) {
  std::uint32_t x = state;
  x ^= x >> 16;
  x *= Inverse(0xC2B2AE35u);
  x ^= (x >> 13) ^ (x >> 26);
  x *= Inverse(0x85EBCA6Bu);
  x ^= x >> 16;
  return x - static_cast<std::uint32_t>(i) * 0x9E3779B9u;
}

// A rating model: stronger origins in every region's top seeds, with pairs
// decided outright (chances 0 and 1) and one a hair below 1.
TPairChances RatingChances() {
  TPairChances chances;
  double rating[kOrigins];
  for (int o = 0; o < kOrigins; ++o) rating[o] = 90.0 - 4.0 * (o % 16) + 7.0 * ((o * 37) % 5);
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = a + 1; b < kOrigins; ++b) {
      chances.Win[a][b] = 1.0 / (1.0 + std::pow(10.0, (rating[b] - rating[a]) / 40.0));
    }
  }
  chances.Win[0][1] = 1.0;  // origin 1 never wins a game
  chances.Win[2][3] = 0.0;  // origin 2 never does either
  chances.Win[4][6] = 1.0;  // a round-2 pair, decided
  chances.Win[16][31] = 0x1.0p-33;
  chances.Win[32][63] = 1.0 - 0x1.0p-40;
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = a + 1; b < kOrigins; ++b) chances.Win[b][a] = 1.0 - chances.Win[a][b];
  }
  return chances;
}

struct TLevelSlot {
  int Level, Slot;
};

// The sample field with every result slot decided, each holding its first
// origin, but the slots listed, which games fill.
TOddsField FieldPlayingOnly(std::vector<TLevelSlot> played) {
  testing::LoadSampleField();
  TOddsField field = BuildOddsField();
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      field.DecidedOrigin[level][slot] = FirstOrigin(level, slot);
    }
  }
  for (const TLevelSlot& p : played) field.DecidedOrigin[p.Level][p.Slot] = -1;
  DerivePossible(field);
  return field;
}

// The fields the paths are compared on.
struct TFieldCase {
  const char* What;
  TOddsField (*Make)();
};

const TFieldCase kFields[] = {
    {"full field",
     [] {
       testing::LoadSampleField();
       return BuildOddsField();
     }},
    {"the file's decided slots",
     [] {
       testing::LoadSampleField();
       testing::AddDecidedSlots();
       return BuildOddsField();
     }},
    {"locks up to the final",
     [] {
       testing::LoadSampleField();
       const TCondition locks[] = {{TConditionKind::Lock, 5, 4},
                                   {TConditionKind::Lock, 40, 5},
                                   {TConditionKind::Lock, 22, 2}};
       return ApplyConditions(BuildOddsField(), locks).Field;
     }},
    {"a semifinal and the final",
     [] {
       return FieldPlayingOnly({{5, 0}, {6, 0}});
     }},
    {"nothing played", [] { return FieldPlayingOnly({}); }},
};

bool SameOutcome(const TKernelOutcome& x, const TKernelOutcome& y) {
  if (x.FinalState != y.FinalState) return false;
  for (int k = 0; k < kResultSlots; ++k) {
    if (x.Origin[k] != y.Origin[k]) return false;
  }
  return true;
}

bool SameCounts(const TKernelCounts& x, const TKernelCounts& y) {
  for (int level = 0; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (x.Won[level][origin] != y.Won[level][origin]) return false;
    }
  }
  return true;
}

TEST(PairwiseThreshold, RoundsDownAndKeepsZeroAndOneExact) {
  const struct {
    double Win;
    std::uint32_t Threshold;
  } cases[] = {
      {0.0, 0u},
      {0x1.0p-33, 0u},
      {0x1.0p-32, 1u},
      {0x1.8p-32, 1u},
      {0.25, 0x40000000u},
      {0.5, 0x80000000u},
      {1.0 - 0x1.0p-31, 0xFFFFFFFEu},
      {1.0 - 0x1.0p-32, 0xFFFFFFFEu},  // would be 2^32 - 1, which means certain
      {1.0 - 0x1.0p-40, 0xFFFFFFFEu},
      {1.0, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) EXPECT_EQ(PairwiseThreshold(c.Win), c.Threshold) << c.Win;
}

TEST(BuildPairwisePlan, RefusesAChanceOutsideZeroToOneOfAPairThatCanMeet) {
  const struct {
    const char* What;
    bool Decided;  // Last32 slot 1 decided for origin 0, so that 0 and 1 never meet
    int A, B;
    double Win;
    bool Refused;
  } cases[] = {
      {"NaN in round 1", false, 0, 1, std::numeric_limits<double>::quiet_NaN(), true},
      {"below 0 in the final", false, 5, 40, -0.01, true},
      {"above 1 in a semifinal", false, 3, 20, 1.5, true},
      {"infinity in round 4", false, 1, 9, std::numeric_limits<double>::infinity(), true},
      {"NaN for the B side, which is never read", false, 1, 0,
       std::numeric_limits<double>::quiet_NaN(), false},
      {"NaN for a pair a decided slot keeps apart", true, 0, 1,
       std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    testing::LoadSampleField();
    TOddsField field = BuildOddsField();
    if (c.Decided) {
      field.DecidedOrigin[1][0] = 0;
      DerivePossible(field);
    }
    TPairChances chances = RatingChances();
    chances.Win[c.A][c.B] = c.Win;
    if (!c.Refused) {
      EXPECT_NO_THROW(TPairwiseKernel(field, chances, TIsa::Portable));
      continue;
    }
    try {
      TPairwiseKernel kernel(field, chances, TIsa::Portable);
      ADD_FAILURE() << "no error";
    } catch (const TError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::FloatingPoint);
      EXPECT_EQ(error.Code(), kErrInvalidFloatOperation);
      const std::string a(NameOf(field.Entrants[c.A].Record));
      const std::string b(NameOf(field.Entrants[c.B].Record));
      EXPECT_NE(error.Message().find(a), std::string::npos) << error.Message();
      EXPECT_NE(error.Message().find(b), std::string::npos) << error.Message();
      EXPECT_NE(error.Message().find("outside 0 .. 1"), std::string::npos) << error.Message();
    }
  }
}

// Every level's build, forced; those the processor does not run are skipped.
class PairwisePathTest : public ::testing::TestWithParam<TIsa> {
 protected:
  void SetUp() override {
    if (!Runs(GetParam())) GTEST_SKIP() << IsaName(GetParam()) << " does not run here";
  }
};

// Tournament 0 of S = 0 starts from state 0 and draws 1, then 134775814. With
// only two games played, the order of the draws and the rule "A wins iff the
// draw is below the threshold" decide every winner.
TEST_P(PairwisePathTest, PlaysGamesWorkedOutByHand) {
  const struct {
    const char* What;
    std::vector<TLevelSlot> Played;  // in the Run's order
    int A1, B1;                      // the first game's pair; the draw 1
    std::uint32_t T1;
    int A2, B2;  // the second game's pair, given the first's winner; the draw 134775814
    std::uint32_t T2;
    int Winner1, Winner2;
  } cases[] = {
      {"semifinal to A; the final's draw equal to its threshold, to B",
       {{5, 0}, {6, 0}},
       0,
       16,
       2,
       0,
       32,
       134775814u,
       0,
       32},
      {"semifinal to A; the final's draw one below its threshold, to A",
       {{5, 0}, {6, 0}},
       0,
       16,
       2,
       0,
       32,
       134775815u,
       0,
       0},
      {"semifinal to B, final to A", {{5, 0}, {6, 0}}, 0, 16, 1, 16, 32, 134775815u, 16, 16},
      // A region's last game comes before the next region's first.
      {"region 1's final before region 2's first game",
       {{4, 0}, {1, 8}},
       0,
       8,
       2,
       16,
       17,
       100u,
       0,
       17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const TOddsField field = FieldPlayingOnly(c.Played);
    TPairwisePlan plan = BuildPairwisePlan(field, RatingChances());
    ASSERT_EQ(plan.GameCount, 2);
    SetPairThreshold(plan, c.A1, c.B1, c.T1);
    SetPairThreshold(plan, c.A2, c.B2, c.T2);
    TKernelOutcome outcomes[3];
    TKernelCounts counts{};
    PairwiseBuild(GetParam())(plan, 0, 0, 3, counts, outcomes);

    const TLevelSlot first = c.Played[0], second = c.Played[1];
    EXPECT_EQ(outcomes[0].Origin[FlatSlot(first.Level, first.Slot) - kFirstResultSlot], c.Winner1);
    EXPECT_EQ(outcomes[0].Origin[FlatSlot(second.Level, second.Slot) - kFirstResultSlot],
              c.Winner2);
    EXPECT_EQ(outcomes[0].FinalState, 134775814u);
    // Every other slot holds its first origin, as decided.
    for (int level = 1; level < kLevels; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot) {
        if (field.IsDecided(level, slot)) {
          EXPECT_EQ(outcomes[0].Origin[FlatSlot(level, slot) - kFirstResultSlot],
                    FirstOrigin(level, slot));
        }
      }
    }
    // Three tournaments, each with one winner of each game.
    std::uint64_t wins = 0;
    for (const auto& level : counts.Won) {
      for (const std::uint64_t n : level) wins += n;
    }
    EXPECT_EQ(wins, 6u);
  }
}

// Chances 0 and 1 hold in every tournament, whatever the draws.
TEST_P(PairwisePathTest, ChancesZeroAndOneAreCertain) {
  const TOddsField field = FieldPlayingOnly({{5, 0}, {6, 0}});
  TPairChances chances = RatingChances();
  chances.Win[0][16] = 1.0;  // the semifinal to origin 0
  chances.Win[0][32] = 0.0;  // the final to origin 32
  const TPairwiseKernel kernel(field, chances, GetParam());
  constexpr int kTournaments = 5000;
  TKernelCounts counts{};
  kernel.Play(0xC0FFEEu, 12345, kTournaments, counts, nullptr);
  TKernelCounts expected{};
  expected.Won[5][0] = kTournaments;
  expected.Won[6][32] = kTournaments;
  EXPECT_TRUE(SameCounts(counts, expected));
}

// Draws at the top of the range, and on both sides of 2^31 (where a signed
// compare would go wrong), against thresholds next to them; the tournament in
// lane 13 of its vector.
TEST_P(PairwisePathTest, JudgesDrawsAtTheEdgesOfTheRange) {
  const struct {
    std::uint32_t Draw, Threshold;
    bool AWins;
  } cases[] = {
      {0xFFFFFFFFu, 0xFFFFFFFFu, true},
      {0xFFFFFFFEu, 0xFFFFFFFFu, true},
      {0xFFFFFFFFu, 0xFFFFFFFEu, false},
      {0xFFFFFFFEu, 0xFFFFFFFEu, false},
      {0xFFFFFFFDu, 0xFFFFFFFEu, true},
      {0x7FFFFFFFu, 0x80000000u, true},
      {0x80000000u, 0x80000000u, false},
      {0x80000000u, 0x80000001u, true},
      {0x7FFFFFFFu, 0x7FFFFFFFu, false},
      {0u, 0u, false},
      {0u, 1u, true},
  };
  constexpr int kLane = 13;
  const TOddsField field = FieldPlayingOnly({{6, 0}});  // the final: origin 0 against 32
  TPairwisePlan plan = BuildPairwisePlan(field, RatingChances());
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "draw " << c.Draw << ", threshold " << c.Threshold);
    const std::uint32_t start = (c.Draw - 1u) * Inverse(kMultiplier);
    const std::uint32_t S = SeedForStartState(start, kLane);
    ASSERT_EQ(Step(TournamentStartState(S, kLane)), c.Draw);
    SetPairThreshold(plan, 0, 32, c.Threshold);
    TKernelOutcome outcomes[16];
    TKernelCounts counts{};
    PairwiseBuild(GetParam())(plan, S, 0, 16, counts, outcomes);
    EXPECT_EQ(outcomes[kLane].Origin[FlatSlot(6, 0) - kFirstResultSlot], c.AWins ? 0 : 32);
    EXPECT_EQ(outcomes[kLane].FinalState, c.Draw);
  }
}

// Every path plays exactly as the portable one, in chunks that start and end
// anywhere in a vector, and the portable counts are its outcomes' winners.
TEST_P(PairwisePathTest, PlaysAsThePortablePathInAnyChunks) {
  const TIsa path = GetParam();
  constexpr std::uint64_t kFirst = 1000003;
  constexpr int kTournaments = 2100;
  const int kChunks[] = {1, 5, 64, 13, 100, 63, 65, 7, 500, 17, 1, 1264};
  const std::uint32_t kSeeds[] = {0u, 20150315u, 0xDEADBEEFu};
  const TPairChances chances = RatingChances();
  for (const TFieldCase& f : kFields) {
    SCOPED_TRACE(f.What);
    const TOddsField field = f.Make();
    const TPairwiseKernel portable(field, chances, TIsa::Portable);
    const TPairwiseKernel kernel(field, chances, path);
    ASSERT_EQ(kernel.Isa(), path);
    for (const std::uint32_t S : kSeeds) {
      SCOPED_TRACE(::testing::Message() << "S " << S);
      std::vector<TKernelOutcome> expected(kTournaments);
      TKernelCounts expected_counts{};
      portable.Play(S, kFirst, kTournaments, expected_counts, expected.data());

      TKernelCounts from_outcomes{};
      for (const TKernelOutcome& outcome : expected) {
        for (int level = 1, k = 0; level < kLevels; ++level) {
          for (int slot = 0; slot < LevelSlots(level); ++slot, ++k) {
            if (!field.IsDecided(level, slot)) ++from_outcomes.Won[level][outcome.Origin[k]];
          }
        }
      }
      EXPECT_TRUE(SameCounts(expected_counts, from_outcomes));

      std::vector<TKernelOutcome> outcomes(kTournaments);
      TKernelCounts counts{};
      std::uint64_t done = 0;
      for (const int chunk : kChunks) {
        kernel.Play(S, kFirst + done, chunk, counts, outcomes.data() + done);
        done += chunk;
      }
      ASSERT_EQ(done, static_cast<std::uint64_t>(kTournaments));
      int mismatches = 0;
      for (int i = 0; i < kTournaments && mismatches < 5; ++i) {
        if (!SameOutcome(outcomes[i], expected[i])) {
          ++mismatches;
          ADD_FAILURE() << "tournament " << kFirst + i << " differs";
        }
      }
      EXPECT_TRUE(SameCounts(counts, expected_counts));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, PairwisePathTest, ::testing::ValuesIn(kAllIsas),
                         [](const auto& info) { return std::string(IsaName(info.param)); });

// A level the processor does not run, asked for or below a ceiling, gives way
// to the widest that runs.
TEST(PairwiseKernel, PlaysTheWidestLevelThatRunsUnlessOneIsForced) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const TPairChances chances = RatingChances();
  EXPECT_EQ(TPairwiseKernel(field, chances).Isa(), WidestIsa());
  for (const TIsa isa : kAllIsas) {
    EXPECT_EQ(TPairwiseKernel(field, chances, isa).Isa(), Runs(isa) ? isa : WidestIsa())
        << IsaName(isa);
  }
  const TScopedIsaCeiling portable(TIsa::Portable);
  EXPECT_EQ(TPairwiseKernel(field, chances).Isa(), TIsa::Portable);
  EXPECT_EQ(TPairwiseKernel(field, chances, TIsa::Avx512).Isa(), TIsa::Portable);
}

// Through the engine, one worker and two count the same game winners as one
// call of the kernel over every tournament, and the same tournaments in which
// an out held.
TEST(PairwiseKernel, TheEngineCountsTheSameOnOneThreadAndTwo) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const TPairwiseKernel kernel(field, RatingChances());
  constexpr std::uint64_t kTournaments = 100003;  // many ranges, the last one short
  constexpr std::uint32_t kState = 20150315u;
  std::vector<TKernelOutcome> outcomes(kTournaments);
  TKernelCounts direct{};
  kernel.Play(kState, 0, kTournaments, direct, outcomes.data());
  // Out: origin 8 from its slot at level 2.
  constexpr int kOut = 8;
  const int out_slot = FlatSlot(2, PathSlot(2, kOut)) - kFirstResultSlot;
  std::uint64_t held = 0;
  for (const TKernelOutcome& outcome : outcomes) held += outcome.Origin[out_slot] != kOut;
  ASSERT_GT(held, 0u);
  ASSERT_LT(held, kTournaments);

  const struct {
    const char* What;
    bool Out;
    std::uint64_t Counted;
  } cases[] = {{"no outs", false, kTournaments}, {"origin 8 out at level 2", true, held}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TOriginMask outs{};
    if (c.Out) outs[2] = std::uint64_t{1} << kOut;
    for (const int threads : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << threads << " threads");
      TSimulationRequest request;
      request.Tournaments = kTournaments;
      request.State = kState;
      request.Threads = threads;
      const TSimulationResult result = RunSimulation(kernel, request, outs);
      EXPECT_FALSE(result.Cancelled);
      EXPECT_EQ(result.Counted, c.Counted);
      EXPECT_TRUE(SameCounts(result.Won, direct));
    }
  }
}

// The exact chance of each origin to win its way into each level of a full
// field, by the bracket's dynamic program: to win a slot, hold your side and
// beat whoever holds the other.
std::array<std::array<double, kOrigins>, kLevels> ExactReach(const TPairChances& chances) {
  std::array<std::array<double, kOrigins>, kLevels> reach{};
  reach[0].fill(1.0);
  for (int level = 1; level < kLevels; ++level) {
    const int half = 1 << (level - 1);
    for (int o = 0; o < kOrigins; ++o) {
      const int other = (o ^ half) & ~(half - 1);  // the other side's first origin
      double beat = 0.0;
      for (int p = other; p < other + half; ++p) beat += reach[level - 1][p] * chances.Win[o][p];
      reach[level][o] = reach[level - 1][o] * beat;
    }
  }
  return reach;
}

TEST(PairwiseKernel, FractionsAgreeWithTheExactOdds) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const TPairChances chances = RatingChances();
  const TPairwiseKernel kernel(field, chances);  // the widest level that runs
  constexpr std::uint64_t kTournaments = 1u << 20;
  TKernelCounts counts{};
  kernel.Play(777u, 0, kTournaments, counts, nullptr);

  const auto reach = ExactReach(chances);
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      const double p = reach[level][origin];
      const double fraction = static_cast<double>(counts.Won[level][origin]) / kTournaments;
      const double error = std::sqrt(p * (1.0 - p) / kTournaments);
      EXPECT_LE(std::abs(fraction - p), 5.0 * error + 1e-12)
          << IsaName(kernel.Isa()) << ": level " << level << ", origin " << origin << ": exact "
          << p << ", simulated " << fraction;
    }
  }
  // The pairs decided outright hold in every tournament.
  EXPECT_EQ(counts.Won[1][1], 0u);
  EXPECT_EQ(counts.Won[1][2], 0u);
  EXPECT_EQ(counts.Won[1][0], kTournaments);
}

}  // namespace
}  // namespace quintrel
