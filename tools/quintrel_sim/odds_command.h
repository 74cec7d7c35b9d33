// `quintrel-sim odds`: every entrant's chance of reaching each round of the
// field in a bracket file, exact or simulated.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bracket_command.h"
#include "odds_outcome.h"
#include "shared_options.h"

namespace quintrel::sim_tool {

struct TOddsOptions {
  std::optional<std::uint64_t> Sims;   // simulate N tournaments; exact when absent
  std::optional<std::uint32_t> State;  // S of the simulation; the clock when absent
  int Threads = 0;                     // 0: one per processor
  TConditionOptions Conditions;        // --lock, --out
  TGameModel Model;                    // --model
};

// The odds of the field in the tables, read from `bracket` (LoadBracketField):
// exact, or simulated with `progress` told the tournaments done, under the
// conditions of the options, under the options' game model. Raises TError::BadCondition for a
// condition that names nothing of the field or conditions that cannot all hold, and the errors of
// ExactOdds and SimulateOdds for a field they refuse.
TOddsOutcome ComputeOdds(const TOddsOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress);

class TOddsCommand final : public TBracketCommand {
 public:
  TOddsCommand();

  TSimulationOptions& Simulation() { return simulation_; }

 protected:
  void DefineOptions(CLI::App& command) override;
  // Prints the odds in the chosen format. Exit status 0; 1 for conditions
  // that name nothing or cannot all hold, and 2 for a field whose records
  // cannot all play (no chance, a game without end, a chance too extreme to
  // simulate), each with one line on err and nothing on out. An
  // unnamed brackets.txt that is there but cannot be opened gives the empty
  // field's odds and a warning on err (the base).
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  TSimulationOptions simulation_;
  TConditionOptions conditions_;
  TModelOptions model_;
};

}  // namespace quintrel::sim_tool
