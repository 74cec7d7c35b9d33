// The game guard at its real limit: the endless game of two bracket-file
// records, (2147483647, 2147483647, 2147483646) against (1, 2147483647,
// 2147483645), played from start state 3235216095 (after the seed text "0"
// discards one draw) until more than 2^32 trials in a row were void and
// "Game cannot be decided" is raised. Compared with skipping the same number
// of draws. One iteration each takes tens of seconds.
//   build/default/bench/endless_game_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "data/error.h"
#include "data/random.h"
#include "sim/game.h"

namespace {

using namespace quintrel;

constexpr std::uint32_t kStartState = 3235216095u;

// The number of generator steps from `from` to `to`. The generator has full
// period, so its 2^k-th power keeps the low k bits of a state and flips bit
// k: the distance is found one bit at a time.
std::uint64_t StepsBetween(std::uint32_t from, std::uint32_t to) {
  std::uint32_t multiplier = 134775813u;  // the jump of 2^k steps: s -> multiplier * s + increment
  std::uint32_t increment = 1u;
  std::uint64_t steps = 0;
  for (int k = 0; k < 32; ++k) {
    if (((from ^ to) >> k) & 1u) {
      from = multiplier * from + increment;
      steps |= std::uint64_t{1} << k;
    }
    increment = (multiplier + 1u) * increment;
    multiplier = multiplier * multiplier;
  }
  return steps;
}

struct TEndlessGame {
  std::uint32_t Before = 0;
  std::uint32_t After = 0;
  bool Undecided = false;
};

TEndlessGame game;

void BM_EndlessGame(benchmark::State& state) {
  const double pA = WinChance(2147483647, 2147483647, 2147483646);
  const double pB = WinChance(1, 2147483647, 2147483645);
  for (auto _ : state) {
    RandomState = kStartState;
    StepRandom();  // the seed text "0"
    game.Before = RandomState;
    std::int32_t slot_a = 1, slot_b = 2;
    try {
      PlayTrials(pA, pB, slot_a, slot_b);
    } catch (const TError& error) {
      game.Undecided = error.Code() == kErrGameUndecided;
    }
    game.After = RandomState;
  }
  if (!game.Undecided) state.SkipWithError("the game was decided");
  state.counters["draws"] = static_cast<double>(StepsBetween(game.Before, game.After));
}
BENCHMARK(BM_EndlessGame)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SkipDraws(benchmark::State& state) {
  const std::uint64_t draws = StepsBetween(game.Before, game.After);
  for (auto _ : state) {
    RandomState = game.Before;
    SkipDraws(static_cast<std::int64_t>(draws));
    benchmark::DoNotOptimize(RandomState);
  }
  if (RandomState != game.After) state.SkipWithError("the step count is wrong");
  state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_SkipDraws)->Iterations(1)->Unit(benchmark::kSecond);

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      seconds_[run.run_name.function_name] =
          run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(reports);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto played = seconds_.find("BM_EndlessGame");
    const auto skipped = seconds_.find("BM_SkipDraws");
    if (played == seconds_.end() || skipped == seconds_.end()) return;
    GetOutputStream() << "\nGame stopped as undecided after " << kVoidTrialLimit + 1
                      << " void trials, " << StepsBetween(game.Before, game.After)
                      << " draws: " << played->second << " s\n"
                      << "SkipDraws of the same draws: " << skipped->second << " s\n"
                      << "Game / SkipDraws: " << played->second / skipped->second << "\n";
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
