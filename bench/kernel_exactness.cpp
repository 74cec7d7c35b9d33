// The full check that every kernel build the processor runs (one tournament
// at a time with the assembly pass and in plain C++, AVX2, AVX-512) plays the
// Run draw for draw: 100,000 start states per kernel, half on the sample field
// and half on it with decided slots of every kind, each tournament compared
// with the core Run from the same state (the 63 result slots and the final
// state). Prints the counts; exits 1 on any difference.
//   build/default/bench/kernel_exactness [states per field, default 50000]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/random.h"
#include "odds/kernels/kernel.h"
#include "odds/kernels/kernel_builds.h"
#include "odds/kernels/kernel_plan.h"
#include "sim/odds_field.h"
#include "odds_fields.h"
#include "sim/run.h"
#include "sim/tournament.h"

namespace {

using namespace quintrel;

struct TFieldCase {
  const char* Name;
  bool Decided;
  std::uint32_t S;
};

// How many of the tournaments of one field one kernel plays as the core Run.
int CountAgreeing(const TKernelBuild& build, const TFieldCase& c, int states) {
  testing::LoadSampleField();
  if (c.Decided) testing::AddDecidedSlots();
  const TTablesSnapshot tables = CaptureTables();
  const TOddsField field = BuildOddsField();
  const TKernelPlan plan = BuildKernelPlan(field);
  std::vector<TKernelOutcome> outcomes(static_cast<std::size_t>(states));
  TKernelCounts counts{};
  build.Play(plan, c.S, 0, static_cast<std::uint64_t>(states), counts, outcomes.data());

  TNullObserver observer;
  int agreeing = 0;
  for (int i = 0; i < states; ++i) {
    RestoreTables(tables);
    RandomState = TournamentStartState(c.S, static_cast<std::uint64_t>(i));
    PlayAllGames(observer);
    const TKernelOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
    bool same = outcome.FinalState == RandomState;
    int k = 0;
    for (int level = 1; level < kLevels; ++level) {
      const auto records = TableRecords(kLevelTable[level]);
      for (int slot = 0; slot < LevelSlots(level); ++slot, ++k) {
        const int origin = outcome.Origin[k];
        same = same && origin < kOrigins && field.Possible[level][origin] &&
               std::memcmp(&field.Occupant[level][origin], &records[slot], sizeof(TTeam)) == 0;
      }
    }
    agreeing += same;
  }
  RestoreTables(tables);
  return agreeing;
}

}  // namespace

int main(int argc, char** argv) {
  const int states = argc > 1 ? std::atoi(argv[1]) : 50000;
  const TFieldCase cases[] = {{"sample field", false, 20150315u},
                              {"with decided slots", true, 0xDEADBEEFu}};
  bool all = true;
  for (const TKernelBuild& build : KernelBuilds()) {
    if (!Runs(build.Isa)) {
      std::printf("%-8s not run: the processor lacks it\n", build.Name);
      continue;
    }
    int agreeing = 0;
    for (const TFieldCase& c : cases) {
      const int n = CountAgreeing(build, c, states);
      std::printf("%-8s %-19s %d of %d tournaments as the core Run\n", build.Name, c.Name, n,
                  states);
      agreeing += n;
    }
    std::printf("%-8s %d of %d in all\n", build.Name, agreeing, 2 * states);
    all = all && agreeing == 2 * states;
  }
  return all ? 0 : 1;
}
