/*
 * Registers the scoring and simulation options on a CLI11 command and turns the parsed strings and
 * flags into the values a run uses. The --scoring, --state, --sims and --threads values are
 * checked as they are parsed, so the accessors read them later without handling errors. State and
 * FromClock both test whether --state was counted, so they always agree.
 */
#include "pool_options.h"

#include <unistd.h>

#include <iostream>

#include "data/error.h"
#include "data/random.h"
#include "odds/sim_engine.h"
#include "option_values.h"

namespace quintrel::sim_tool {

// Parses Points again; the --scoring validator has already run ParsePoints on any typed value.
TScoring TScoringOptions::Scoring() const { return TScoring{ParsePoints(Points), RankBonus}; }

void AddScoringOptions(CLI::App& command, TScoringOptions& options) {
  command
      .add_option("--scoring", options.Points,
                  "Points for a correct pick in Last32, Last16, Last8, FinalFour, Finalists and "
                  "Champion")
      ->type_name("P1,...,P6")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // CLI11 treats a non-empty returned string as the error message and an empty one as
            // acceptance.
            try {
              ParsePoints(text);
            } catch (const TError& error) {
              return error.Message();
            }
            return {};
          },
          "", "scoring"))
      ->capture_default_str();
  command.add_flag("--rank-bonus", options.RankBonus,
                   "A correct pick also scores the picked team's rank");
}

std::uint32_t TSimulationOptions::State(const CLI::App& command) const {
  // The unchecked dereference relies on StateCheck having accepted the text at parse time. Without
  // --state, RandomState is read after SeedFromClock.
  if (command.count("--state") > 0) return *ParseState(StateText);  // checked
  SeedFromClock();
  return RandomState;
}

bool TSimulationOptions::FromClock(const CLI::App& command) const {
  return command.count("--state") == 0;
}

bool TSimulationOptions::ShowProgress(const std::ostream& err) const {
  // A set IsTerminal decides alone. Otherwise only std::cerr can count as a terminal, tested with
  // isatty on the stderr descriptor.
  const bool terminal =
      IsTerminal ? IsTerminal(err) : &err == &std::cerr && isatty(STDERR_FILENO) != 0;
  return terminal && !Quiet;
}

CLI::Option* AddSimulationOptions(CLI::App& command, TSimulationOptions& options,
                                  std::uint64_t sims, const std::string& sims_help) {
  // Assigned before add_option, so capture_default_str shows this default in the help.
  options.Sims = sims;
  CLI::Option* option = command.add_option("--sims", options.Sims, sims_help)
                            ->type_name("N")
                            ->check(CLI::Range(std::uint64_t{1}, kMaxSimulatedTournaments))
                            ->capture_default_str();
  command
      .add_option(
          "--state", options.StateText,
          "S, 0..4294967295: tournament i starts from fmix32(S + i * 0x9E3779B9) (default: the "
          "clock)")
      ->type_name("S")
      ->check(StateCheck());
  command
      .add_option("--threads", options.Threads,
                  "Worker threads (default: one per processor); the numbers do not depend on it")
      ->type_name("T")
      ->check(CLI::Range(1, 1024));
  command.add_flag("--quiet", options.Quiet, "No progress line on the terminal");
  return option;
}

}  // namespace quintrel::sim_tool
