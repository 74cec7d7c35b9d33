// A pool scored over every remaining outcome, against the serial floor
// (SkipDraws of a tournament's mean draws, measured in the same run):
//   build/default/bench/exact_pool_bench
// BM_Exact/<round>/<level> is a whole pool of 100 entries after that many
// rounds were played (round 2: 15 games, 2^15 outcomes; round 1: 31 games,
// 2^31 outcomes, one pass), on every processor, by the wall clock; items are
// outcomes, so its ratio is the cost of one outcome for all 100 entries.
// Every pass plays its results and draws its entries from fresh states of
// the fmix32 sequence, so no pass replays another's ties.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "bench_main.h"
#include "floor_field.h"
#include "model/game_model.h"
#include "odds/whatif_odds.h"
#include "pool/best_bracket.h"
#include "pool/exact_pool.h"
#include "pool/opponents.h"
#include "sim/odds_field.h"

namespace {

using namespace quintrel;

constexpr int kEntries = 100;

std::int64_t mean_draws = 0;
TOddsField field;
std::uint32_t next_state = 1;

void BM_SkipDraws(benchmark::State& state) { bench::SkipDrawsFloor(state, mean_draws); }
BENCHMARK(BM_SkipDraws);

// The field after a tournament of the Run's model was played through `rounds`.
TConditionedField Played(int rounds, std::uint32_t state) {
  const TEntry played = ModelOpponents(field, 1, state)[0];
  std::vector<TCondition> results;
  for (int level = 1; level <= rounds; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) continue;
      const int origin = played.At(level, slot);
      results.push_back({TConditionKind::Lock, field.EntrantOf[level][origin], level});
    }
  }
  return ApplyConditions(field, results);
}

void BM_Exact(benchmark::State& state, int rounds, TIsa isa) {
  if (!Runs(isa)) {
    state.SkipWithError("the processor lacks this instruction set");
    return;
  }
  const TScopedIsaCeiling ceiling(isa);
  TGameModel model;
  model.Kind = TModelKind::Seed;
  std::uint64_t outcomes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const TConditionedField played =
        Played(rounds, TournamentStartState(bench::kFloorSeed, next_state++));
    const std::vector<TEntry> entries =
        ModelOpponents(field, kEntries, TournamentStartState(bench::kFloorSeed, next_state++));
    const TPairChances chances = ModelPairChances(played.Field, model);
    const TSlotChances slots =
        SlotChances(played.Field, ModelWhatIfOdds(played.Field, model, {}).Odds);
    TPoolRequest request;
    request.Stream.Threads = static_cast<int>(std::thread::hardware_concurrency());
    state.ResumeTiming();
    const TExactPoolResult result =
        ScorePoolExactly(played, chances, slots, TScoring{}, entries, request);
    outcomes += result.Outcomes;
    benchmark::DoNotOptimize(result.Pool.Standings.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(outcomes));
}
BENCHMARK_CAPTURE(BM_Exact, 2 / portable, 2, TIsa::Portable)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Exact, 2 / avx2, 2, TIsa::Avx2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Exact, 2 / avx512, 2, TIsa::Avx512)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Exact, 1 / avx512, 1, TIsa::Avx512)
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::PrepareBenchmarkField();
  mean_draws = bench::MeanDraws(20000);
  field = BuildOddsField();
  return bench::RunBenchmarks(
      argc, argv,
      bench::OneFloor("BM_SkipDraws", "SkipDraws(" + std::to_string(mean_draws) +
                                          "), the mean draws of a tournament"));
}
