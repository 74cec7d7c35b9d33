// `quintrel-sim pick`: the bracket with the highest expected score for the
// field in a bracket file, or with --pool-size K the bracket most likely to
// win a pool against K opponents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bracket_command.h"
#include "pick_outcome.h"
#include "shared_options.h"

namespace quintrel::sim_tool {

struct TPickOptions {
  TScoring Scoring;
  std::optional<int> PoolSize;      // K; the expected-score bracket when absent
  std::string Opponents = "model";  // "model" or a pick-rate file
  std::uint64_t Tournaments = 0;    // N
  std::uint32_t State = 0;          // S
  bool StateFromClock = false;
  int Threads = 0;
  TConditionOptions Conditions;     // --lock, --out
  std::vector<std::string> Forces;  // --force TEAM=TABLE, as typed
  TGameModel Model;                 // --model
};

// The pick for the field in the tables, read from `bracket`: the exact odds
// under the what-if conditions, the best bracket under the scoring, and with
// a pool size the search over the simulated tournaments in which every out
// holds, `progress` told the tournaments done. The opponents fill in their
// brackets without the conditions (they do not share the what-if). Raises
// TError::BadCondition as WhatIfOdds does, the errors of ExactOdds and
// TRecordKernel for a field they refuse, and the input errors of a
// pick-rate file.
TPickOutcome ComputePick(const TPickOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress);

class TPickCommand final : public TBracketCommand {
 public:
  TPickCommand();

  TSimulationOptions& Simulation() { return simulation_; }

 protected:
  void DefineOptions(CLI::App& command) override;
  // Prints the bracket in the chosen format. Exit status 0; 1 for a pick-rate
  // file that cannot be read or holds a mistake, or conditions that name
  // nothing or cannot all hold; 2 for a field whose records
  // cannot all play, with the message on err and nothing on out.
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  TScoringOptions scoring_;
  TSimulationOptions simulation_;
  int pool_size_ = 0;
  std::string opponents_ = "model";
  TConditionOptions conditions_;
  std::vector<std::string> forces_;
  TModelOptions model_;
};

}  // namespace quintrel::sim_tool
