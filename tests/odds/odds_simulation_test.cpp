/*
 * Checks the Monte Carlo odds. SimulateOdds must agree with ExactOdds within a few standard
 * errors. Its counts must depend only on the start state and the number of tournaments, not on the
 * thread count or the kernel build. It must report progress that never goes down and stop when its
 * token asks, returning no counts. It must refuse a field with a chance outside 2^-20 .. 1 -
 * 2^-20, while ExactOdds still accepts that field.
 */
#include "odds/odds_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stop_token>

#include "data/error.h"
#include "odds/exact_odds.h"
#include "odds/record_kernel.h"
#include "odds_fields.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::MakeTeam;

TEST(SimulateOdds, AgreesWithTheExactOddsWithinFourAndAHalfStandardErrors) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  const TOdds exact = ExactOdds(field);
  TSimulationRequest request;
  request.Tournaments = 200000;
  request.State = 0x0DDBA11u;
  const TSimulatedOdds simulated = SimulateOdds(field, request);
  ASSERT_FALSE(simulated.Cancelled);
  ASSERT_EQ(simulated.Counts.size(), field.Entrants.size());
  const double n = static_cast<double>(request.Tournaments);
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      const double p = exact.Reach[e][t];
      // The error expected of the exact chance; a certain or impossible cell
      // must come out exactly.
      const double allowed = 4.5 * std::sqrt(p * (1.0 - p) / n);
      EXPECT_LE(std::abs(simulated.Fraction(e, t) - p), allowed)
          << "entrant " << e << " table " << t << ": exact " << p << ", simulated "
          << simulated.Fraction(e, t);
    }
  }
}

TEST(SimulateOdds, CountsDependOnStateAndNumberOnlyNotOnThreadsOrKernel) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  TSimulationRequest request;
  request.Tournaments = 40000 + 17;  // chunks of different sizes
  request.State = 77;
  request.Threads = 1;
  const TConditionedField plain{field, {}};
  // The reference comes from the first build on one thread; every build that runs here must match
  // it exactly on one, two and three threads.
  const TSimulatedOdds reference =
      SimulateOdds(TRecordKernel(field, &KernelBuilds()[0]), plain, request);
  for (const TKernelBuild& build : KernelBuilds()) {
    if (!Runs(build.Isa)) continue;
    const TRecordKernel kernel(field, &build);
    for (const int threads : {1, 2, 3}) {
      request.Threads = threads;
      EXPECT_EQ(SimulateOdds(kernel, plain, request).Counts, reference.Counts)
          << build.Name << " on " << threads << " threads";
    }
  }
  // A different state must give different counts, so the equality above cannot hold just because
  // the counts ignore the state.
  request.State = 78;
  EXPECT_NE(SimulateOdds(field, request).Counts, reference.Counts);
}

TEST(SimulateOdds, ReportsProgressAndStopsWhenAsked) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  std::stop_source stop;
  std::uint64_t last = 0;
  int calls = 0;
  TSimulationRequest request;
  request.Tournaments = std::uint64_t{1} << 40;  // hours of work unless stopped
  request.Stop = stop.get_token();
  request.Progress = [&](std::uint64_t done) {
    EXPECT_GE(done, last);
    last = done;
    // The stop is asked for from inside the second report; the run must then come back marked
    // cancelled with empty counts, not partial ones.
    if (++calls == 2) stop.request_stop();
  };
  const TSimulatedOdds result = SimulateOdds(field, request);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_TRUE(result.Counts.empty());
  EXPECT_GE(calls, 2);

  request.Tournaments = 1000;
  // A default token never asks to stop, so this run finishes, and its reports end at the full
  // 1000.
  request.Stop = {};
  calls = 0;
  last = 0;
  EXPECT_FALSE(SimulateOdds(field, request).Cancelled);
  EXPECT_EQ(last, 1000u);  // the last report is the whole count
}

// What names the case in test output, Record replaces Teams slot 9, and Message is the full error
// text expected.
struct TRefusalCase {
  const char* What;
  TTeam Record;
  const char* Message;
};

// Lets gtest print the case by its name instead of its bytes.
void PrintTo(const TRefusalCase& c, std::ostream* os) { *os << c.What; }

class SimulateOddsRefuses : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(SimulateOddsRefuses, FieldsWithAChanceTooNearZeroOrOne) {
  const TRefusalCase& c = GetParam();
  testing::ZeroAllTables();
  testing::FillField();
  // Only slot 9 differs from the filled field, so the refusal must come from this record alone,
  // and the message must name the slot, the record and the chance.
  Teams[9] = c.Record;
  const TOddsField field = BuildOddsField();
  TSimulationRequest request;
  request.Tournaments = 10;
  try {
    SimulateOdds(field, request);
    FAIL() << "not refused";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::Game);
    EXPECT_EQ(error.Code(), kErrTooExtremeToSimulate);
    EXPECT_EQ(error.Message(), c.Message);
  }
  // The refusal belongs to the simulation only; the exact odds of the same field still compute
  // without an error.
  EXPECT_NO_THROW(ExactOdds(field));  // the exact odds still work
}

// 2^-20 is about 9.54e-7, so 2.17e-7 falls below the range; a chance that prints as 1 lies above 1
// - 2^-20.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateOddsRefuses,
    ::testing::Values(
        TRefusalCase{"near zero", MakeTeam("Hopeless", 10000000, 0, 1000000),
                     "Teams slot 9 \"Hopeless\" (rank 10000000, 0 wins, 1000000 "
                     "losses) plays with a chance of 2.17190311e-07, outside 2^-20 .. 1 - "
                     "2^-20: too extreme to simulate"},
        TRefusalCase{"near one", MakeTeam("Unbeatable", -1, 2000000000, 0),
                     "Teams slot 9 \"Unbeatable\" (rank -1, 2000000000 wins, 0 "
                     "losses) plays with a chance of 1, outside 2^-20 .. 1 - "
                     "2^-20: too extreme to simulate"}));

}  // namespace
}  // namespace quintrel
