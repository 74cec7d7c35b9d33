// Tournament odds against the serial floor: SkipDraws of as many draws as one
// tournament of the benchmark field takes, measured in the same run. Every
// tournament (and every floor iteration) starts from a fresh state of the
// fmix32 sequence, so no branch predictor learns the draws.
//   build/default/bench/odds_bench
// prints Google Benchmark's table, then each figure per tournament (per odds
// table for the exact odds) as a ratio to the floor.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

#include "bench_main.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "odds/kernels/kernel_plan.h"
#include "odds/exact_odds.h"
#include "odds/odds_field.h"
#include "odds/odds_simulation.h"
#include "sim/run.h"
#include "odds/kernels/kernel.h"

namespace {

using namespace quintrel;

constexpr std::uint32_t kSeed = 20150315;  // S of the fmix32 sequence
constexpr std::uint64_t kKernelChunk = 4096;
constexpr std::uint64_t kSimulated = 1u << 20;

// The benchmark field of run_bench: every Run plays all 63 games.
void PrepareField() {
  for (int k = 1; k <= kTeamCount; ++k) {
    TTeam& team = Teams[k];
    team = TTeam{};
    SetName(team, "Team " + std::to_string(k));
    team.Rank = (k - 1) % 16 + 1;
    team.Wins = 14 + (k * 7) % 17;
    team.Losses = 2 + (k * 5) % 13;
  }
  ClearRounds();
}

double CountingDraw(void* count) {
  ++*static_cast<std::int64_t*>(count);
  StepRandom();
  return RandomState * 2.3283064365386963e-10;
}

// The mean number of draws of a Run of the field over fresh start states.
std::int64_t MeanDraws(int runs) {
  std::int64_t draws = 0;
  TNullObserver observer;
  SetDrawScript(CountingDraw, &draws);
  for (int i = 0; i < runs; ++i) {
    ClearRounds();
    RandomState = TournamentStartState(kSeed, static_cast<std::uint64_t>(i));
    PlayAllGames(observer);
  }
  SetDrawScript(nullptr, nullptr);
  ClearRounds();
  return (draws + runs / 2) / runs;
}

std::int64_t mean_draws = 0;
TOddsField field;
TKernelPlan plan;

void BM_SkipDraws(benchmark::State& state) {
  std::uint64_t i = 0;
  for (auto _ : state) {
    RandomState = TournamentStartState(kSeed, i++);
    SkipDraws(mean_draws);
    benchmark::DoNotOptimize(RandomState);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draws"] = static_cast<double>(mean_draws);
}
BENCHMARK(BM_SkipDraws);

// Today's Run with the same fresh states: the table copies, observer calls and
// per-game chances the kernel does without.
void BM_CoreRun(benchmark::State& state) {
  TNullObserver observer;
  std::uint64_t i = 0;
  for (auto _ : state) {
    ClearRounds();
    RandomState = TournamentStartState(kSeed, i++);
    PlayAllGames(observer);
    benchmark::DoNotOptimize(Champion);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoreRun);

// The whole exact table: every chance, then the dynamic program.
void BM_ExactOdds(benchmark::State& state) {
  for (auto _ : state) {
    TOdds odds = ExactOdds(field);
    benchmark::DoNotOptimize(odds.Reach.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactOdds);

// One tournament at a time through the scalar kernel.
void BM_SingleStream(benchmark::State& state) {
  TKernelCounts counts{};
  std::uint64_t i = 0;
  for (auto _ : state) PlayTournamentsScalar(plan, kSeed, i++, 1, counts, nullptr);
  benchmark::DoNotOptimize(counts);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SingleStream);

// Many tournaments on one core, through each kernel the processor runs.
void BM_Kernel(benchmark::State& state, TSimPath path) {
  if (!SimPathRuns(path)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  const TKernelFunction kernel = SimKernel(path);
  TKernelCounts counts{};
  std::uint64_t first = 0;
  for (auto _ : state) {
    kernel(plan, kSeed, first, kKernelChunk, counts, nullptr);
    first += kKernelChunk;
  }
  benchmark::DoNotOptimize(counts);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKernelChunk));
}
BENCHMARK_CAPTURE(BM_Kernel, scalar, TSimPath::Scalar);
BENCHMARK_CAPTURE(BM_Kernel, avx2, TSimPath::Avx2);
BENCHMARK_CAPTURE(BM_Kernel, avx512, TSimPath::Avx512);

// CPU time of the whole process, every thread.
double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The whole simulation (plan, threads, counts) on one thread and on all, by
// the wall clock. cpu_ns_per_tournament (all threads' CPU time) shows whether
// more threads cost more work per tournament, which the wall clock cannot
// tell when other programs share the processors.
void BM_Simulate(benchmark::State& state) {
  TSimulationRequest request;
  request.Tournaments = kSimulated;
  request.Threads = static_cast<int>(state.range(0));
  const double cpu_before = ProcessSeconds();
  for (auto _ : state) {
    TSimulatedOdds odds = SimulateOdds(field, request);
    benchmark::DoNotOptimize(odds.Counts.data());
    ++request.State;
  }
  const double tournaments = static_cast<double>(state.iterations()) * kSimulated;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSimulated));
  state.counters["threads"] = static_cast<double>(request.Threads);
  state.counters["cpu_ns_per_tournament"] = (ProcessSeconds() - cpu_before) * 1e9 / tournaments;
}
BENCHMARK(BM_Simulate)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  PrepareField();
  mean_draws = MeanDraws(20000);
  field = BuildOddsField();
  plan = BuildKernelPlan(field);
  // Every figure per item: a tournament, or one exact odds table.
  bench::TRatioPlan ratios =
      bench::OneFloor("BM_SkipDraws", "SkipDraws(" + std::to_string(mean_draws) +
                                          "), the mean draws of a tournament");
  ratios.Notes = [](std::ostream& out, const bench::TFigures& figures) {
    const auto one = figures.find("BM_Simulate/1");
    if (one == figures.end()) return;
    for (const auto& [name, ns] : figures) {
      if (name.starts_with("BM_Simulate/") && name != one->first) {
        out << name << ": " << one->second / ns << " x the one-thread rate\n";
      }
    }
  };
  return bench::RunBenchmarks(argc, argv, ratios);
}
