#include "floor_support.h"

#include <unistd.h>

#include <iomanip>

#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "odds/kernels/kernel.h"
#include "sim/run.h"

namespace quintrel::bench {

void PrepareBenchmarkField() {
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

namespace {

double CountingDraw(void* count) {
  ++*static_cast<std::int64_t*>(count);
  StepRandom();
  return RandomState * 2.3283064365386963e-10;
}

}  // namespace

std::int64_t MeanDraws(int runs) {
  std::int64_t draws = 0;
  TNullObserver observer;
  SetDrawScript(CountingDraw, &draws);
  for (int i = 0; i < runs; ++i) {
    ClearRounds();
    RandomState = TournamentStartState(kFloorSeed, static_cast<std::uint64_t>(i));
    PlayAllGames(observer);
  }
  SetDrawScript(nullptr, nullptr);
  ClearRounds();
  return (draws + runs / 2) / runs;
}

void SkipDrawsFloor(benchmark::State& state, std::int64_t draws) {
  std::uint64_t i = 0;
  for (auto _ : state) {
    RandomState = TournamentStartState(kFloorSeed, i++);
    SkipDraws(draws);
    benchmark::DoNotOptimize(RandomState);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draws"] = static_cast<double>(draws);
}

TFloorReporter::TFloorReporter(std::int64_t draws, TExtra extra)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      draws_(draws),
      extra_(std::move(extra)) {}

void TFloorReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
    const auto items = run.counters.find("items_per_second");
    if (items == run.counters.end() || items->second.value <= 0) continue;
    nanoseconds_[run.benchmark_name()] = 1e9 / items->second.value;
    order_.push_back(run.benchmark_name());
  }
  ConsoleReporter::ReportRuns(reports);
}

void TFloorReporter::Finalize() {
  ConsoleReporter::Finalize();
  const auto floor = nanoseconds_.find("BM_SkipDraws");
  if (floor == nanoseconds_.end()) return;
  std::ostream& out = GetOutputStream();
  out << "\nFloor: SkipDraws(" << draws_ << "), the mean draws of a tournament, " << std::fixed
      << std::setprecision(1) << floor->second << " ns\n";
  for (const std::string& name : order_) {
    const double ns = nanoseconds_[name];
    out << std::left << std::setw(34) << name << std::right << std::setw(12) << std::setprecision(3)
        << ns << " ns per item" << std::setw(12) << std::setprecision(5) << ns / floor->second
        << " x floor\n";
  }
  if (extra_) extra_(out, nanoseconds_);
}

}  // namespace quintrel::bench
