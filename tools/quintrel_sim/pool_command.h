// `quintrel-sim pool`: entries scored over simulated tournaments of the field
// in a bracket file: each one's expected score, chance to win the pool,
// expected payout, median and 90th-percentile score.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bracket_command.h"
#include "pool_outcome.h"
#include "shared_options.h"

namespace quintrel::sim_tool {

// Reads "F1,F2,...": fractions 0..1 paid to places 1, 2, ...; raises an input
// error naming the first that is not one.
std::vector<double> ParsePayouts(const std::string& text);

struct TPoolOptions {
  std::vector<std::string> Entries;    // entry files
  std::vector<std::string> PoolFiles;  // --entries: pool files, after the entry files
  TScoring Scoring;
  std::vector<double> Payouts{1.0};
  std::uint64_t Tournaments = 1000000;
  std::uint32_t State = 0;
  bool StateFromClock = false;
  int Threads = 0;
  TConditionOptions Conditions;         // --lock, --out
  TGameModel Model;                     // --model
  int ExactLimit = kDefaultExactLimit;  // --exact-limit
  bool Games = false;                   // --games
};

// The pool of entries over the field in the tables, read from `bracket`:
// reads the entries as ReadPoolEntries does (raising its errors),
// then scores the pool under the what-if conditions (the locks as decided
// slots, only the tournaments in which every out holds counted), `progress`
// told the tournaments done; or, when PlanExactPool allows, over every
// remaining outcome (ScorePoolExactly), `progress` told the share done in
// the same units. Each entry's score and maximum come from EntryStanding on
// the conditioned field. Raises TError::BadCondition as WhatIfOdds does, and
// the errors of ExactOdds, ScorePool and ScorePoolExactly too.
TPoolOutcome ComputePool(const TPoolOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress);

class TPoolCommand final : public TBracketCommand {
 public:
  TPoolCommand();

  TSimulationOptions& Simulation() { return simulation_; }

 protected:
  void DefineOptions(CLI::App& command) override;
  // Prints the pool in the chosen format. Exit status 0; 1 for no entry at
  // all, an entry or pool file that cannot be read or holds a mistake (file,
  // line and problem on err),
  // or conditions that name nothing or cannot all hold; 2 for a field whose records cannot all
  // play.
  int Run(std::ostream& out, std::ostream& err) override;

 private:
  std::vector<std::string> entries_;
  std::vector<std::string> pool_files_;
  TScoringOptions scoring_;
  TSimulationOptions simulation_;
  std::string payouts_ = "1";
  TConditionOptions conditions_;
  TModelOptions model_;
  int exact_limit_ = kDefaultExactLimit;
  bool games_ = false;
};

}  // namespace quintrel::sim_tool
