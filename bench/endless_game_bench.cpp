// The game guard at its real limit: the endless game of two bracket-file
// records, (2147483647, 2147483647, 2147483646) against (1, 2147483647,
// 2147483645), played from start state 3235216095 (after the seed text "0"
// discards one draw) until more than 2^32 trials in a row were void and
// "Game cannot be decided" is raised. Compared with skipping the same number
// of draws. The draws are counted in a first, untimed play; each play takes
// tens of seconds.
//   build/default/bench/endless_game_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_main.h"
#include "data/error.h"
#include "data/random.h"
#include "sim/game.h"

namespace {

using namespace quintrel;

constexpr std::uint32_t kStartState = 3235216095u;

// What one play of the game did: where it started and ended, whether it was
// stopped as undecided, and (when counted) how many draws it made.
struct TEndlessGame {
  std::uint32_t Before = 0;
  std::uint32_t After = 0;
  bool Undecided = false;
  std::int64_t Draws = 0;
};

double CountingDraw(void* count) {
  ++*static_cast<std::int64_t*>(count);
  StepRandom();
  return RandomState * 2.3283064365386963e-10;
}

TEndlessGame PlayTheEndlessGame(bool count_draws) {
  const double pA = WinChance(2147483647, 2147483647, 2147483646);
  const double pB = WinChance(1, 2147483647, 2147483645);
  TEndlessGame game;
  RandomState = kStartState;
  StepRandom();  // the seed text "0"
  game.Before = RandomState;
  if (count_draws) SetDrawScript(CountingDraw, &game.Draws);
  std::int32_t slot_a = 1, slot_b = 2;
  try {
    PlayTrials(pA, pB, slot_a, slot_b);
  } catch (const TError& error) {
    game.Undecided = error.Code() == kErrGameUndecided;
  }
  SetDrawScript(nullptr, nullptr);
  game.After = RandomState;
  return game;
}

TEndlessGame counted;  // a play with every draw counted, before the timed ones

void BM_EndlessGame(benchmark::State& state) {
  TEndlessGame game;
  for (auto _ : state) game = PlayTheEndlessGame(false);
  if (!game.Undecided) state.SkipWithError("the game was decided");
  if (game.After != counted.After) state.SkipWithError("the counted play ended elsewhere");
  state.counters["draws"] = static_cast<double>(counted.Draws);
}
BENCHMARK(BM_EndlessGame)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SkipDraws(benchmark::State& state) {
  for (auto _ : state) {
    RandomState = counted.Before;
    SkipDraws(counted.Draws);
    benchmark::DoNotOptimize(RandomState);
  }
  if (RandomState != counted.After) state.SkipWithError("the draws were not counted right");
  state.counters["draws"] = static_cast<double>(counted.Draws);
}
BENCHMARK(BM_SkipDraws)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  counted = PlayTheEndlessGame(true);
  return bench::RunBenchmarks(
      argc, argv,
      bench::OneFloor("BM_SkipDraws", "SkipDraws of the " + std::to_string(counted.Draws) +
                                          " draws of the game stopped as undecided after " +
                                          std::to_string(kVoidTrialLimit + 1) + " void trials"));
}
