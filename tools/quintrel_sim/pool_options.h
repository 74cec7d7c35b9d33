// The options `pick` and `pool` share: the scoring (--scoring, --rank-bonus)
// and the simulated tournaments (--sims, --state, --threads, --quiet).
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "pool/scoring.h"

namespace quintrel::sim_tool {

struct TScoringOptions {
  std::string Points = "10,20,40,80,160,320";
  bool RankBonus = false;

  TScoring Scoring() const;  // the checked values
};

// --scoring P1,...,P6 (checked as ParsePoints reads it) and --rank-bonus.
void AddScoringOptions(CLI::App& command, TScoringOptions& options);

struct TSimulationOptions {
  std::uint64_t Sims = 0;  // N
  std::string StateText;   // S as typed, when given
  int Threads = 0;         // 0: one per processor
  bool Quiet = false;
  // Whether err is a terminal, where a long simulation shows its progress
  // (tests replace it).
  std::function<bool(const std::ostream& err)> IsTerminal;

  // S: --state when given, else the clock (FromClock says which).
  std::uint32_t State(const CLI::App& command) const;
  bool FromClock(const CLI::App& command) const;
  // Shows progress on err when it is a terminal and --quiet was not given.
  bool ShowProgress(const std::ostream& err) const;
};

// --sims N (default `sims`), --state S, --threads T and --quiet; `sims_help`
// says what the tournaments are for. Returns the --sims option.
CLI::Option* AddSimulationOptions(CLI::App& command, TSimulationOptions& options,
                                  std::uint64_t sims, const std::string& sims_help);

}  // namespace quintrel::sim_tool
