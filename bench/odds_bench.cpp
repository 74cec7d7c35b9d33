// Tournament odds against the serial floor: SkipDraws of as many draws as one
// tournament of the benchmark field takes, measured in the same run. Every
// tournament (and every floor iteration) starts from a fresh state of the
// fmix32 sequence, so no branch predictor learns the draws.
//   build/default/bench/odds_bench
// prints Google Benchmark's table (with the processor's name, and each kernel
// figure's build or instruction-set level as its label), then each figure per tournament (per odds
// table for the exact odds) as a ratio to the floor, and the processor and the
// builds again.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <thread>

#include "bench_main.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "floor_field.h"
#include "odds/exact_odds.h"
#include "odds/kernels/kernel.h"
#include "odds/kernels/kernel_builds.h"
#include "odds/kernels/kernel_plan.h"
#include "sim/odds_field.h"
#include "odds/odds_simulation.h"
#include "odds/pairwise_kernel.h"
#include "odds/record_kernel.h"
#include "odds/whatif_odds.h"
#include "sim/run.h"

namespace {

using namespace quintrel;

constexpr std::uint32_t kSeed = bench::kFloorSeed;
constexpr std::uint64_t kKernelChunk = 4096;
constexpr std::uint64_t kSimulated = 1u << 20;

std::int64_t mean_draws = 0;
TOddsField field;
TKernelPlan plan;

// The record kernel's build of that name, or null when this program has none.
const TKernelBuild* BuildNamed(std::string_view name) {
  for (const TKernelBuild& build : KernelBuilds()) {
    if (build.Name == name) return &build;
  }
  return nullptr;
}

// The build that plays at the portable level: the assembly pass where there
// is one.
const TKernelBuild& PortableLevelBuild() {
  const TScopedIsaCeiling portable(TIsa::Portable);
  return WidestKernelBuild();
}

void BM_SkipDraws(benchmark::State& state) { bench::SkipDrawsFloor(state, mean_draws); }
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
  state.SetLabel(IsaName(ExactOddsIsa()));
}
BENCHMARK(BM_ExactOdds);

// What-if odds under the first N of eight conditions, locks and outs mixed
// over the four regions and every level (an out before Champion makes the
// top-down pass walk the whole bracket): the conditions checked and applied,
// the scenario's chance, and the conditional table.
const TCondition kConditions[] = {
    {TConditionKind::Lock, 0, 4}, {TConditionKind::Out, 16, 3},  {TConditionKind::Lock, 33, 2},
    {TConditionKind::Out, 40, 5}, {TConditionKind::Lock, 50, 3}, {TConditionKind::Out, 20, 6},
    {TConditionKind::Out, 60, 2}, {TConditionKind::Lock, 18, 1},
};

// Each what-if table is followed by the plain exact table, each timed alone:
// the figure is the what-if time, and its ratio to the exact odds comes from
// calls a few microseconds apart, not from another benchmark run seconds
// earlier in another phase of a shared machine's load.
std::map<std::string, double> whatif_over_exact;

void BM_WhatIfOdds(benchmark::State& state) {
  using TClock = std::chrono::steady_clock;
  const std::span<const TCondition> conditions(kConditions,
                                               static_cast<std::size_t>(state.range(0)));
  TClock::duration what_if{}, exact{};
  for (auto _ : state) {
    const TClock::time_point start = TClock::now();
    TWhatIfOdds odds = WhatIfOdds(field, conditions);
    benchmark::DoNotOptimize(odds.Odds.Reach.data());
    const TClock::time_point middle = TClock::now();
    TOdds plain = ExactOdds(field);
    benchmark::DoNotOptimize(plain.Reach.data());
    const TClock::time_point end = TClock::now();
    what_if += middle - start;
    exact += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  state.SetItemsProcessed(state.iterations());
  if (exact.count() > 0) {
    whatif_over_exact["BM_WhatIfOdds/" + std::to_string(state.range(0))] =
        static_cast<double>(what_if.count()) / static_cast<double>(exact.count());
  }
}
BENCHMARK(BM_WhatIfOdds)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime();

// One tournament per call of the one-at-a-time kernel (its start-up included).
void BM_SingleStream(benchmark::State& state) {
  const TKernelBuild& build = PortableLevelBuild();
  TKernelCounts counts{};
  std::uint64_t i = 0;
  for (auto _ : state) build.Play(plan, kSeed, i++, 1, counts, nullptr);
  benchmark::DoNotOptimize(counts);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(build.Name);
}
BENCHMARK(BM_SingleStream);

// Chunks of kKernelChunk tournaments on one core, each from fresh start
// states, through a kernel; its build's name is the label.
void TimeChunks(benchmark::State& state, const TTournamentKernel& kernel, const char* build) {
  TKernelCounts counts{};
  std::uint64_t first = 0;
  for (auto _ : state) {
    kernel.Play(kSeed, first, kKernelChunk, counts, nullptr);
    first += kKernelChunk;
  }
  benchmark::DoNotOptimize(counts);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kKernelChunk));
  state.SetLabel(build);
}

// Many tournaments through each build of the record kernel the processor
// runs: one at a time with the assembly pass and in plain C++ (portable), then
// the vector kernels.
void BM_Kernel(benchmark::State& state, const char* name) {
  const TKernelBuild* build = BuildNamed(name);
  if (build == nullptr || !Runs(build->Isa)) {
    state.SkipWithError("the program or the processor lacks this build");
    return;
  }
  TimeChunks(state, TRecordKernel(field, build), build->Name);
}
BENCHMARK_CAPTURE(BM_Kernel, assembly, "assembly");
BENCHMARK_CAPTURE(BM_Kernel, portable, "portable");
BENCHMARK_CAPTURE(BM_Kernel, avx2, "avx2");
BENCHMARK_CAPTURE(BM_Kernel, avx512, "avx512");

// A pairwise model on the benchmark field: each team's strength from its rank
// and record, the chance of a pair logistic in the difference.
TPairChances BenchmarkPairChances() {
  double strength[kOrigins];
  for (int o = 0; o < kOrigins; ++o) {
    const TTeam& team = field.Occupant[0][o];
    strength[o] = 4.0 * team.Wins / (team.Wins + team.Losses) - 0.2 * team.Rank;
  }
  TPairChances chances;
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = 0; b < kOrigins; ++b) {
      chances.Win[a][b] = 1.0 / (1.0 + std::exp(strength[b] - strength[a]));
    }
  }
  return chances;
}

// Many tournaments under that model, through the pairwise kernel's build of
// each level the processor runs.
void BM_PairwiseKernel(benchmark::State& state, TIsa isa) {
  if (!Runs(isa)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  TimeChunks(state, TPairwiseKernel(field, BenchmarkPairChances(), isa), IsaName(isa));
}
BENCHMARK_CAPTURE(BM_PairwiseKernel, portable, TIsa::Portable);
BENCHMARK_CAPTURE(BM_PairwiseKernel, avx2, TIsa::Avx2);
BENCHMARK_CAPTURE(BM_PairwiseKernel, avx512, TIsa::Avx512);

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
  state.SetLabel(WidestKernelBuild().Name);
  state.counters["cpu_ns_per_tournament"] = (ProcessSeconds() - cpu_before) * 1e9 / tournaments;
}
BENCHMARK(BM_Simulate)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The processor's name as the system gives it, with its family and model
// (a virtual machine's name may say little more than the maker), and whether
// it has the instruction sets the kernels' paths use.
std::string ProcessorName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, name = "unknown", family, model, flags;
  const auto value = [&] { return line.substr(line.find(':') + 2); };
  while (std::getline(cpuinfo, line) && line.find(':') != std::string::npos) {
    if (line.starts_with("model name")) name = value();
    if (line.starts_with("cpu family")) family = value();
    if (line.starts_with("model\t")) model = value();
    if (line.starts_with("flags")) flags = " " + value() + " ";
  }
  if (!family.empty()) name += " (family " + family + ", model " + model + ")";
  for (const std::string flag : {"avx2", "avx512f", "avx512bw", "avx512_vpopcntdq"}) {
    name += ", " + flag + (flags.find(" " + flag + " ") != std::string::npos ? " yes" : " no");
  }
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  bench::PrepareBenchmarkField();
  mean_draws = bench::MeanDraws(20000);
  field = BuildOddsField();
  plan = BuildKernelPlan(field);
  const std::string processor = ProcessorName();
  benchmark::AddCustomContext("processor", processor);
  // Every figure per item: a tournament, or one exact odds table.
  bench::TRatioPlan ratios =
      bench::OneFloor("BM_SkipDraws", "SkipDraws(" + std::to_string(mean_draws) +
                                          "), the mean draws of a tournament");
  ratios.Notes = [&processor](std::ostream& out, const bench::TFigures& figures) {
    // The path of each figure whose name does not say it (the table's labels
    // say it too).
    out << "Processor: " << processor << "\n"
        << "Builds: BM_ExactOdds " << IsaName(ExactOddsIsa()) << ", BM_SingleStream "
        << PortableLevelBuild().Name << ", BM_Simulate " << WidestKernelBuild().Name << "\n";
    for (const auto& [name, ratio] : whatif_over_exact) {
      out << name << ": " << ratio << " x the exact odds without conditions\n";
    }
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
