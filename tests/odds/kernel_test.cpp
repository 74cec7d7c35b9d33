// Every kernel the processor runs against the core Run: the same 63 winners
// and the same final state, tournament by tournament, on the sample field and
// on the same field with decided slots of every kind; and the counts it adds
// are the winners it played.
#include "odds/kernels/kernel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/random.h"
#include "odds/kernels/kernel_plan.h"
#include "odds/odds_field.h"
#include "odds_fields.h"
#include "sim/game.h"
#include "sim/run.h"
#include "sim/tournament.h"
#include "sim_test_support.h"

namespace quintrel {

void PrintTo(TSimPath path, std::ostream* os) { *os << SimPathName(path); }

namespace {

using testing::SameBytes;

// What the core Run leaves: the record in every result slot and the state.
struct TRunResult {
  std::vector<TTeam> Slots;
  std::uint32_t FinalState;
};

std::vector<TRunResult> CoreRuns(std::uint32_t S, int count) {
  const TTablesSnapshot tables = CaptureTables();
  std::vector<TRunResult> runs;
  TNullObserver observer;
  for (int i = 0; i < count; ++i) {
    RestoreTables(tables);
    RandomState = TournamentStartState(S, static_cast<std::uint64_t>(i));
    PlayAllGames(observer);
    TRunResult run;
    for (int level = 1; level < kLevels; ++level) {
      for (const TTeam& record : TableRecords(kLevelTable[level])) run.Slots.push_back(record);
    }
    run.FinalState = RandomState;
    runs.push_back(run);
  }
  RestoreTables(tables);
  return runs;
}

struct TFieldCase {
  const char* What;
  bool Decided;
  std::uint32_t S;
};

class SimKernelTest : public ::testing::TestWithParam<TSimPath> {};

TEST_P(SimKernelTest, PlaysEveryTournamentAsTheCoreRun) {
  const TSimPath path = GetParam();
  if (!SimPathRuns(path)) GTEST_SKIP() << SimPathName(path) << " does not run here";
  constexpr int kTournaments = 1500;  // odd batches: the last vector is partly filled
  const TFieldCase cases[] = {{"sample field", false, 20150315u},
                              {"decided slots", true, 0xDEADBEEFu}};
  for (const TFieldCase& c : cases) {
    SCOPED_TRACE(c.What);
    testing::LoadSampleField();
    if (c.Decided) testing::AddDecidedSlots();
    const TOddsField field = BuildOddsField();
    const TKernelPlan plan = BuildKernelPlan(field);
    const std::vector<TRunResult> runs = CoreRuns(c.S, kTournaments);

    std::vector<TKernelOutcome> outcomes(kTournaments);
    TKernelCounts counts{};
    SimKernel(path)(plan, c.S, 0, kTournaments, counts, outcomes.data());

    TKernelCounts expected{};
    int mismatches = 0;
    for (int i = 0; i < kTournaments && mismatches < 5; ++i) {
      const TKernelOutcome& outcome = outcomes[i];
      bool same = outcome.FinalState == runs[i].FinalState;
      int k = 0;
      for (int level = 1; level < kLevels; ++level) {
        for (int slot = 0; slot < LevelSlots(level); ++slot, ++k) {
          const int origin = outcome.Origin[k];
          same = same && origin < kOrigins && field.Possible[level][origin] &&
                 SameBytes(field.Occupant[level][origin], runs[i].Slots[k]);
          if (!field.IsDecided(level, slot) && origin < kOrigins) ++expected.Won[level][origin];
        }
      }
      if (!same) {
        ++mismatches;
        ADD_FAILURE() << "tournament " << i << " differs from the core Run";
      }
    }
    ASSERT_EQ(mismatches, 0);
    for (int level = 1; level < kLevels; ++level) {
      for (int origin = 0; origin < kOrigins; ++origin) {
        EXPECT_EQ(counts.Won[level][origin], expected.Won[level][origin])
            << "level " << level << " origin " << origin;
      }
    }
  }
}

// The same plan's games replayed with the core's trials, each threshold T
// standing for the chance T * 2^-32 (a draw s * 2^-32 is at most that chance
// exactly when s <= T).
TKernelOutcome ReplayWithCoreTrials(const TKernelPlan& plan, std::uint32_t state) {
  std::uint8_t held[kFlatSlots];
  for (int k = 0; k < kFlatSlots; ++k) held[k] = static_cast<std::uint8_t>(plan.Preset[k]);
  RandomState = state;
  for (int g = 0; g < plan.GameCount; ++g) {
    const TKernelGame& game = plan.Games[g];
    const int round = game.Round - 1;
    std::int32_t a = 1, b = 2;
    PlayTrials(PlanThreshold(plan, round, held[game.SourceA]) * 0x1.0p-32,
               PlanThreshold(plan, round, held[game.SourceB]) * 0x1.0p-32, a, b);
    held[game.Target] = a != 0 ? held[game.SourceA] : held[game.SourceB];
  }
  TKernelOutcome outcome;
  for (int k = 0; k < kResultSlots; ++k) outcome.Origin[k] = held[kFirstResultSlot + k];
  outcome.FinalState = RandomState;
  return outcome;
}

// Tournament 0 of S = 0 starts from state 0, whose first trial draws 1,
// 134775814, 3698175007 and 870078620 (times 2^-32). With Teams 1 at exactly
// the first draw and Teams 2 at exactly the second, r1 succeeds and r2 does
// not beat B: a kernel that judged either draw by "<" would draw differently.
TEST_P(SimKernelTest, ADrawEqualToTheChanceSucceeds) {
  const TSimPath path = GetParam();
  if (!SimPathRuns(path)) GTEST_SKIP() << SimPathName(path) << " does not run here";
  testing::LoadSampleField();
  TKernelPlan plan = BuildKernelPlan(BuildOddsField());
  SetPlanThreshold(plan, 0, 0, 1);  // the plan's one copy: every kernel reads it
  SetPlanThreshold(plan, 0, 1, 134775814);
  constexpr int kTournaments = 40;
  std::vector<TKernelOutcome> outcomes(kTournaments);
  TKernelCounts counts{};
  SimKernel(path)(plan, 0, 0, kTournaments, counts, outcomes.data());
  for (int i = 0; i < kTournaments; ++i) {
    const TKernelOutcome expected = ReplayWithCoreTrials(plan, TournamentStartState(0, i));
    EXPECT_EQ(outcomes[i].FinalState, expected.FinalState) << i;
    EXPECT_EQ(std::vector<int>(outcomes[i].Origin, outcomes[i].Origin + kResultSlots),
              std::vector<int>(expected.Origin, expected.Origin + kResultSlots))
        << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, SimKernelTest, ::testing::ValuesIn(kAllSimPaths),
                         [](const auto& info) { return std::string(SimPathName(info.param)); });

TEST(TournamentStartState, IsFmix32OfTheGoldenRatioSequence) {
  // Values worked out apart from this code: fmix32(0) = 0, fmix32(1) =
  // 0x514E28B7, fmix32(12345 + 3 * 0x9E3779B9) = 0x3B5FD909.
  EXPECT_EQ(TournamentStartState(0, 0), 0u);
  EXPECT_EQ(TournamentStartState(1, 0), 0x514E28B7u);
  EXPECT_EQ(TournamentStartState(12345, 3), 0x3B5FD909u);
  // The index wraps modulo 2^32.
  EXPECT_EQ(TournamentStartState(7, std::uint64_t{1} << 32), TournamentStartState(7, 0));
}

TEST(DrawThreshold, AcceptsExactlyTheDrawsThatSucceed) {
  const double chances[] = {0.904970, 0.232091, 0.5, 1.0 / 3.0, 0x1.0p-20, 1.0 - 0x1.0p-20};
  for (const double p : chances) {
    const std::uint32_t t = DrawThreshold(p);
    EXPECT_LE(t * 2.3283064365386963e-10, p) << p;
    EXPECT_GT((t + 1.0) * 2.3283064365386963e-10, p) << p;
  }
  EXPECT_EQ(DrawThreshold(1.0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace quintrel
