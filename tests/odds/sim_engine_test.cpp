// The engine with a kind of tournament of the test's own, whose outcomes name
// the tournament: every tournament played once whatever the threads, the
// outs as one check for the counts and the sinks, and stops and failures.
#include "odds/sim_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stop_token>
#include <vector>

#include "data/error.h"

namespace quintrel {
namespace {

// Tournament i holds origin (i + k) % 64 in result slot k and ends in state
// S ^ i; its one game winner is origin i % 64 into Last32. Throws on the
// tournament `fail_at` when that is set.
class TIndexKernel final : public TTournamentKernel {
 public:
  explicit TIndexKernel(std::uint64_t fail_at = ~std::uint64_t{0}) : fail_at_(fail_at) {}

  void Play(std::uint32_t S, std::uint64_t first, std::uint64_t count, TKernelCounts& counts,
            TKernelOutcome* outcomes) const override {
    for (std::uint64_t n = 0; n < count; ++n) {
      const std::uint64_t i = first + n;
      if (i == fail_at_) throw TError::InputOutputWithMessage(kErrInvalidNumericInput, "kernel");
      ++counts.Won[1][i % 64];
      if (outcomes == nullptr) continue;
      for (int k = 0; k < kResultSlots; ++k) {
        outcomes[n].Origin[k] = static_cast<std::uint8_t>((i + static_cast<std::uint64_t>(k)) % 64);
      }
      outcomes[n].FinalState = S ^ static_cast<std::uint32_t>(i);
    }
  }

 private:
  std::uint64_t fail_at_;
};

// Keeps the index of every tournament it takes; throws on its take number
// `fail_on` when that is set.
class TRecordingSink final : public TTournamentSink {
 public:
  explicit TRecordingSink(std::uint32_t state, int fail_on = -1)
      : state_(state), fail_on_(fail_on) {}

  void Take(std::span<const TKernelOutcome> tournaments) override {
    if (takes_++ == fail_on_) throw TError::InputOutputWithMessage(kErrInvalidNumericInput, "sink");
    for (const TKernelOutcome& outcome : tournaments) Taken.push_back(outcome.FinalState ^ state_);
  }

  std::vector<std::uint64_t> Taken;

 private:
  std::uint32_t state_;
  int fail_on_;
  int takes_ = 0;
};

// Out: origin 5 from Last32 (slot 2 holds 5 when i % 64 == 3) and origin 0
// from Champion (slot 62 holds 0 when i % 64 == 2).
TOriginMask TwoOuts() {
  TOriginMask outs{};
  outs[1] = std::uint64_t{1} << 5;
  outs[6] = 1;
  return outs;
}

struct TPlayCase {
  const char* What;
  std::uint64_t Tournaments;
  int Threads;
  bool Outs;
};

void PrintTo(const TPlayCase& c, std::ostream* os) { *os << c.What; }

class EnginePlays : public ::testing::TestWithParam<TPlayCase> {};

TEST_P(EnginePlays, EveryTournamentOnceAndHandsTheCountedOnesToTheSinks) {
  const TPlayCase& c = GetParam();
  const TIndexKernel kernel;
  TSimulationRequest request;
  request.Tournaments = c.Tournaments;
  request.State = 0xC0FFEEu;
  request.Threads = c.Threads;
  std::uint64_t last_progress = 0;
  request.Progress = [&](std::uint64_t done) { last_progress = done; };
  const TOriginMask outs = c.Outs ? TwoOuts() : TOriginMask{};

  const TWorkerSinks<TRecordingSink> sinks(SimulationWorkers(c.Threads), request.State);
  const TSimulationResult with_sinks = RunSimulation(kernel, request, outs, sinks.List());
  const TSimulationResult without = RunSimulation(kernel, request, outs);

  std::vector<std::uint64_t> expected;
  TKernelCounts won{};
  for (std::uint64_t i = 0; i < c.Tournaments; ++i) {
    ++won.Won[1][i % 64];
    if (!c.Outs || (i % 64 != 2 && i % 64 != 3)) expected.push_back(i);
  }
  std::vector<std::uint64_t> taken;
  for (const auto& sink : sinks.Sinks())
    taken.insert(taken.end(), sink->Taken.begin(), sink->Taken.end());
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, expected);
  for (const TSimulationResult& result : {with_sinks, without}) {
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Counted, expected.size());
    for (int origin = 0; origin < kOrigins; ++origin) {
      EXPECT_EQ(result.Won.Won[1][origin], won.Won[1][origin]) << "origin " << origin;
    }
  }
  EXPECT_EQ(last_progress, c.Tournaments);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnginePlays,
                         ::testing::Values(TPlayCase{"none", 0, 2, true},
                                           TPlayCase{"one on three threads", 1, 3, false},
                                           TPlayCase{"less than a block", 1000, 2, true},
                                           TPlayCase{"ranges of every size", 40000 + 17, 3, true},
                                           TPlayCase{"one thread", 70000, 1, false},
                                           TPlayCase{"more threads than ranges", 5000, 7, true}),
                         [](const auto& info) {
                           std::string name = info.param.What;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(Engine, StopsWhenAskedWithoutTheLastReport) {
  const TIndexKernel kernel;
  std::stop_source stop;
  TSimulationRequest request;
  request.Tournaments = kMaxSimulatedTournaments;  // months of work unless stopped
  request.Threads = 2;
  request.Stop = stop.get_token();
  int calls = 0;
  std::uint64_t last = 0;
  request.Progress = [&](std::uint64_t done) {
    EXPECT_GE(done, last);
    last = done;
    if (++calls == 2) stop.request_stop();
  };
  const TSimulationResult result = RunSimulation(kernel, request, TwoOuts());
  EXPECT_TRUE(result.Cancelled);
  EXPECT_LT(last, request.Tournaments);
  EXPECT_LE(result.Counted, last + 2 * 16384);
}

// A failure anywhere stops every worker and comes out of RunSimulation as
// it was raised, long before the tournaments asked for are played.
struct TFailureCase {
  const char* What;
  std::uint64_t KernelFailsAt;
  int SinkFailsOn;
  bool ProgressFails;
};

void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.What; }

class EngineFailure : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(EngineFailure, StopsEveryWorkerAndIsRaisedAgain) {
  const TFailureCase& c = GetParam();
  const TIndexKernel kernel(c.KernelFailsAt);
  TSimulationRequest request;
  request.Tournaments = kMaxSimulatedTournaments;
  request.Threads = 3;
  request.Progress = [&](std::uint64_t) {
    if (c.ProgressFails) throw TError::InputOutputWithMessage(kErrInvalidNumericInput, "progress");
  };
  std::vector<std::unique_ptr<TRecordingSink>> sinks;
  std::vector<TTournamentSink*> sink_list;
  for (int w = 0; w < 3; ++w) {
    sinks.push_back(std::make_unique<TRecordingSink>(0u, w == 1 ? c.SinkFailsOn : -1));
    sink_list.push_back(sinks.back().get());
  }
  try {
    RunSimulation(kernel, request, {}, sink_list);
    FAIL() << "nothing raised";
  } catch (const TError& error) {
    EXPECT_EQ(error.Message(), c.What);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineFailure,
                         ::testing::Values(TFailureCase{"kernel", 300000, -1, false},
                                           TFailureCase{"sink", ~std::uint64_t{0}, 5, false},
                                           TFailureCase{"progress", ~std::uint64_t{0}, -1, true}),
                         [](const auto& info) { return std::string(info.param.What); });

}  // namespace
}  // namespace quintrel
