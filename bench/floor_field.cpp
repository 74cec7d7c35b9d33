/*
 * Fills the team tables with a deterministic field and measures how many random draws a full
 * tournament takes, giving the draw count that the SkipDraws floor advances per iteration.
 */
#include "floor_field.h"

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
    // Ranks cycle through 1 to 16, so k = 17 gets rank 1.
    team.Rank = (k - 1) % 16 + 1;
    // For k = 1: Wins 14 + 7 = 21, Losses 2 + 5 = 7.
    team.Wins = 14 + (k * 7) % 17;
    team.Losses = 2 + (k * 5) % 13;
  }
  ClearRounds();
}

namespace {

// Counts each draw through the pointer, then steps the generator so that the play draws exactly
// what it would without the script.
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
  // Removed before draws, a local, goes out of scope.
  SetDrawScript(nullptr, nullptr);
  ClearRounds();
  // Rounds to the nearest whole number: 25 draws over 10 runs gives (25 + 5) / 10 = 3.
  return (draws + runs / 2) / runs;
}

void SkipDrawsFloor(benchmark::State& state, std::int64_t draws) {
  std::uint64_t i = 0;
  for (auto _ : state) {
    // A fresh start state per iteration, as the counted tournaments had.
    RandomState = TournamentStartState(kFloorSeed, i++);
    SkipDraws(draws);
    benchmark::DoNotOptimize(RandomState);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draws"] = static_cast<double>(draws);
}

}  // namespace quintrel::bench
