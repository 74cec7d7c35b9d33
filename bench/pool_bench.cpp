// Pools against the serial floor (SkipDraws of a tournament's mean draws,
// measured in the same run) and the best bracket against the exact odds:
//   build/default/bench/pool_bench
// BM_Score/<level> is one entry scored against one tournament (items: entries
// times tournaments), the whole pool BM_Pool a tournament played and scored
// for 1,000 entries on every processor. Entries and tournaments come from
// fresh states of the fmix32 sequence.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <iomanip>
#include <thread>
#include <vector>

#include "bench_main.h"
#include "floor_field.h"
#include "odds/exact_odds.h"
#include "odds/record_kernel.h"
#include "pool/best_bracket.h"
#include "pool/opponents.h"
#include "pool/pool_score.h"
#include "pool/score_table.h"
#include "sim/odds_field.h"

namespace {

using namespace quintrel;

constexpr int kEntries = 1000;
constexpr int kTournaments = 4096;
constexpr std::uint64_t kPoolTournaments = 1u << 16;

std::int64_t mean_draws = 0;
TOddsField field;
std::vector<TEntry> entries;
std::vector<TPickBytes> tournaments;

void BM_SkipDraws(benchmark::State& state) { bench::SkipDrawsFloor(state, mean_draws); }
BENCHMARK(BM_SkipDraws);

void BM_ExactOdds(benchmark::State& state) {
  for (auto _ : state) {
    TOdds odds = ExactOdds(field);
    benchmark::DoNotOptimize(odds.Reach.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExactOdds);

// The whole pick: the exact odds, their slot distributions and the dynamic
// program.
void BM_BestBracket(benchmark::State& state) {
  for (auto _ : state) {
    const TSlotChances chances = SlotChances(field, ExactOdds(field));
    TBestBracket best = BestBracket(field, ExpectedPoints(field, chances, TScoring{}));
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestBracket);

void BM_Score(benchmark::State& state, TIsa isa, bool rank_bonus) {
  if (!Runs(isa)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  const TScoreTable table = BuildScoreTable(
      field, TScoring{{10, 20, 40, 80, 160, 320}, rank_bonus ? TBonus::Rank : TBonus::None},
      entries);
  std::vector<std::int64_t> scores(entries.size());
  std::size_t next = 0;
  for (auto _ : state) {
    ScoreEntriesWith(isa, table, tournaments[next], scores.data());
    benchmark::DoNotOptimize(scores.data());
    next = (next + 1) % tournaments.size();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entries.size()));
}
BENCHMARK_CAPTURE(BM_Score, portable, TIsa::Portable, false);
BENCHMARK_CAPTURE(BM_Score, avx2, TIsa::Avx2, false);
BENCHMARK_CAPTURE(BM_Score, avx512, TIsa::Avx512, false);
BENCHMARK_CAPTURE(BM_Score, avx512_rank_bonus, TIsa::Avx512, true);

// CPU time of the whole process, every thread.
double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// 1,000 entries over 2^16 tournaments on every processor, by the wall clock:
// items are tournaments; simulate_share is the part of the workers' time
// spent playing, cpu_ns_per_tournament all threads' CPU time (the wall clock
// cannot tell it when other programs share the processors).
void BM_Pool(benchmark::State& state) {
  const TSlotChances chances = SlotChances(field, ExactOdds(field));
  const TRecordKernel kernel(field);
  const TConditionedField plain{field, {}};
  TPoolRequest request;
  request.Stream.Tournaments = kPoolTournaments;
  request.Stream.Threads = static_cast<int>(std::thread::hardware_concurrency());
  double simulate = 0, score = 0;
  const double cpu_before = ProcessSeconds();
  for (auto _ : state) {
    const TPoolResult result = ScorePool(kernel, plain, chances, TScoring{}, entries, request);
    simulate += result.SimulateSeconds;
    score += result.ScoreSeconds;
    ++request.Stream.State;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPoolTournaments));
  state.counters["threads"] = request.Stream.Threads;
  state.counters["simulate_share"] = simulate / (simulate + score);
  state.counters["cpu_ns_per_tournament"] =
      (ProcessSeconds() - cpu_before) * 1e9 /
      (static_cast<double>(state.iterations()) * kPoolTournaments);
}
BENCHMARK(BM_Pool)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::PrepareBenchmarkField();
  mean_draws = bench::MeanDraws(20000);
  field = BuildOddsField();
  entries = ModelOpponents(field, kEntries, TournamentStartState(bench::kFloorSeed, 1u << 30));
  for (const TEntry& tournament :
       ModelOpponents(field, kTournaments, TournamentStartState(bench::kFloorSeed, 1u << 31))) {
    TPickBytes occupants;
    std::copy(tournament.Origin.begin(), tournament.Origin.end(), occupants.Byte);
    tournaments.push_back(occupants);
  }
  bench::TRatioPlan ratios =
      bench::OneFloor("BM_SkipDraws", "SkipDraws(" + std::to_string(mean_draws) +
                                          "), the mean draws of a tournament");
  ratios.Notes = [](std::ostream& out, const bench::TFigures& figures) {
    const auto best = figures.find("BM_BestBracket"), exact = figures.find("BM_ExactOdds");
    if (best != figures.end() && exact != figures.end()) {
      out << "Best bracket: " << std::setprecision(3) << best->second / exact->second
          << " x the exact odds\n";
    }
  };
  return bench::RunBenchmarks(argc, argv, ratios);
}
