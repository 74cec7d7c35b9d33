// Every kernel the processor runs against the core Run: the same 63 winners
// and the same final state, tournament by tournament, on the sample field and
// on the same field with decided slots of every kind; and the counts it adds
// are the winners it played.
#include "odds/kernels/kernel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/random.h"
#include "odds/conditions.h"
#include "odds/kernels/kernel_builds.h"
#include "odds/kernels/kernel_plan.h"
#include "sim/odds_field.h"
#include "odds/record_kernel.h"
#include "odds_fields.h"
#include "sim/game.h"
#include "sim/run.h"
#include "sim/tournament.h"
#include "sim_test_support.h"

namespace quintrel {

void PrintTo(const TKernelBuild& build, std::ostream* os) { *os << build.Name; }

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

class SimKernelTest : public ::testing::TestWithParam<TKernelBuild> {};

TEST_P(SimKernelTest, PlaysEveryTournamentAsTheCoreRun) {
  const TKernelBuild& build = GetParam();
  if (!Runs(build.Isa)) GTEST_SKIP() << build.Name << " does not run here";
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
    build.Play(plan, c.S, 0, kTournaments, counts, outcomes.data());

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
  const TKernelBuild& build = GetParam();
  if (!Runs(build.Isa)) GTEST_SKIP() << build.Name << " does not run here";
  testing::LoadSampleField();
  TKernelPlan plan = BuildKernelPlan(BuildOddsField());
  SetPlanThreshold(plan, 0, 0, 1);  // the plan's one copy: every kernel reads it
  SetPlanThreshold(plan, 0, 1, 134775814);
  constexpr int kTournaments = 40;
  std::vector<TKernelOutcome> outcomes(kTournaments);
  TKernelCounts counts{};
  build.Play(plan, 0, 0, kTournaments, counts, outcomes.data());
  for (int i = 0; i < kTournaments; ++i) {
    const TKernelOutcome expected = ReplayWithCoreTrials(plan, TournamentStartState(0, i));
    EXPECT_EQ(outcomes[i].FinalState, expected.FinalState) << i;
    EXPECT_EQ(std::vector<int>(outcomes[i].Origin, outcomes[i].Origin + kResultSlots),
              std::vector<int>(expected.Origin, expected.Origin + kResultSlots))
        << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, SimKernelTest, ::testing::ValuesIn(KernelBuilds()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The widest build is the widest level's, at the portable level the assembly
// pass where there is one; a build forced whose level does not run gives way
// to it.
TEST(RecordKernel, PlaysTheWidestBuildInPlaceOfOneThatDoesNotRun) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  EXPECT_EQ(WidestKernelBuild().Isa, WidestIsa());
  EXPECT_STREQ(TRecordKernel(field).Build().Name, WidestKernelBuild().Name);
  const TScopedIsaCeiling portable(TIsa::Portable);
#if defined(__x86_64__)
  EXPECT_STREQ(WidestKernelBuild().Name, "assembly");
#else
  EXPECT_STREQ(WidestKernelBuild().Name, "portable");
#endif
  for (const TKernelBuild& build : KernelBuilds()) {
    const TKernelBuild& played = build.Isa == TIsa::Portable ? build : WidestKernelBuild();
    EXPECT_STREQ(TRecordKernel(field, &build).Build().Name, played.Name) << build.Name;
  }
}

// Each even position locked as high as its slot's first place goes: no game
// is left, every tournament holds the locks and ends where it started.
TEST(RecordKernel, AFieldWithEveryResultDecidedHoldsItAndDrawsNothing) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  std::vector<TCondition> locks;
  for (int origin = 0; origin < kOrigins; origin += 2) {
    locks.push_back({TConditionKind::Lock, origin,
                     origin == 0 ? 6 : std::min(6, __builtin_ctz(static_cast<unsigned>(origin)))});
  }
  const TOddsField locked = ApplyConditions(field, locks).Field;
  constexpr int kTournaments = 5;
  std::vector<TKernelOutcome> outcomes(kTournaments);
  TKernelCounts counts{};
  TRecordKernel(locked).Play(9, 100, kTournaments, counts, outcomes.data());
  for (int n = 0; n < kTournaments; ++n) {
    EXPECT_EQ(outcomes[n].FinalState, TournamentStartState(9, 100 + n));
    int k = 0;
    for (int level = 1; level < kLevels; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot, ++k) {
        EXPECT_EQ(outcomes[n].Origin[k], locked.DecidedOrigin[level][slot]) << "slot " << k;
      }
    }
  }
  for (const auto& level : counts.Won) {
    for (const std::uint64_t won : level) EXPECT_EQ(won, 0u);
  }
}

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
