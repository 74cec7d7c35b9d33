// The cost of one Run on a full field (PlayRun: the seed text, the reload from
// tables kept aside, 63 games) compared with the cost of the random draws it
// consumes: how much the game model and the table copies add on top of the
// generator. Also reports how many heap allocations a Run makes, which
// must be none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "alloc_counter.h"
#include "bench_main.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "sim/tournament.h"

namespace {

using namespace quintrel;

constexpr std::uint32_t kStartState = 20150315;
constexpr std::string_view kSeedText = "0";  // the "Random Seed" box's first text

// The field and empty result tables as a reload leaves them: every Run
// reloads from these, so that it starts from the same tables without reading
// the disk.
TTablesSnapshot saved;

void PrepareField() {
  for (int k = 1; k <= kTeamCount; ++k) {
    TTeam& team = saved.Records(TTableId::Teams)[static_cast<std::size_t>(k - 1)];
    team = TTeam{};
    const std::string name = "Team " + std::to_string(k);
    SetName(team, name);
    team.Rank = (k - 1) % 16 + 1;
    team.Wins = 14 + (k * 7) % 17;
    team.Losses = 2 + (k * 5) % 13;
  }
}

double CountingDraw(void* count) {
  ++*static_cast<std::int64_t*>(count);
  StepRandom();
  return RandomState * 2.3283064365386963e-10;
}

// What the benchmarked Run does apart from time: the draws it consumes from
// kStartState and the heap allocations it makes.
struct TRunProfile {
  std::int64_t Draws = 0;
  std::int64_t Allocations = 0;
};

TRunProfile ProfileTheRun(const TBracketSource& source) {
  TRunProfile profile;
  TNullObserver observer;
  RandomState = kStartState;
  const TScopedDrawScript counting(CountingDraw, &profile.Draws);
  const std::int64_t before = testing::AllocationCount();
  PlayRun(kSeedText, source, observer);
  profile.Allocations = testing::AllocationCount() - before;
  return profile;
}

TRunProfile run_profile;

void BM_Run(benchmark::State& state) {
  TNullObserver observer;
  const TBracketSource source{.Tables = &saved};
  for (auto _ : state) {
    RandomState = kStartState;
    PlayRun(kSeedText, source, observer);
    benchmark::DoNotOptimize(Champion);
  }
  state.counters["games"] = 63;
  state.counters["draws"] = static_cast<double>(run_profile.Draws);
  state.counters["allocations"] = static_cast<double>(run_profile.Allocations);
}
BENCHMARK(BM_Run);

void BM_SkipDraws(benchmark::State& state) {
  for (auto _ : state) {
    RandomState = kStartState;
    SkipDraws(run_profile.Draws);
    benchmark::DoNotOptimize(RandomState);
  }
  state.counters["draws"] = static_cast<double>(run_profile.Draws);
}
BENCHMARK(BM_SkipDraws);

}  // namespace

int main(int argc, char** argv) {
  PrepareField();
  run_profile = ProfileTheRun(TBracketSource{.Tables = &saved});
  return bench::RunBenchmarks(
      argc, argv,
      bench::OneFloor("BM_SkipDraws", "SkipDraws(" + std::to_string(run_profile.Draws) +
                                          "), the draws of one Run (63 games, " +
                                          std::to_string(run_profile.Allocations) +
                                          " allocations)"));
}
