#include "odds_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "condition_options.h"
#include "data/error.h"
#include "data/random.h"
#include "odds/whatif_odds.h"
#include "odds_formats.h"
#include "option_values.h"
#include "progress_meter.h"
#include "shown_text.h"

namespace quintrel::sim_tool {

namespace {

bool IsStandardErrorTerminal(const std::ostream& err) {
  return &err == &std::cerr && isatty(STDERR_FILENO) != 0;
}

}  // namespace

TOddsOutcome ComputeOdds(const TOddsOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress) {
  TOddsOutcome outcome;
  outcome.BracketPath = bracket.Path;
  outcome.BracketLoaded = bracket.Loaded;
  outcome.Field = BuildOddsField();
  outcome.Conditions = ParseConditions(outcome.Field, options.Conditions);
  TWhatIfOdds what_if = WhatIfOdds(outcome.Field, outcome.Conditions);
  outcome.ConditionChance = what_if.ConditionChance;
  if (!options.Sims) {
    outcome.Odds = std::move(what_if.Odds);
    return outcome;
  }
  TSimulationRequest request;
  request.Tournaments = *options.Sims;
  outcome.StateFromClock = !options.State;
  if (options.State) {
    request.State = *options.State;
  } else {
    SeedFromClock();
    request.State = RandomState;
  }
  request.Threads = options.Threads;
  request.Progress = progress;
  outcome.Simulated = SimulateOdds(what_if.Conditioned, request);
  outcome.Odds = outcome.Simulated->AsOdds();
  return outcome;
}

TOddsCommand::TOddsCommand()
    : TBracketCommand(
          {.Name = "odds",
           .Description = "Prints every team's chance of reaching each round: exact by default, "
                          "or from --sims tournaments played draw for draw as the Run plays them.",
           .BracketHelp = "Bracket file to read the field from (default: brackets.txt in the "
                          "current folder; without it the field is 64 empty records, as for the "
                          "Run)",
           .Formats = FormatList(OddsFormats()),
           .FormatHelp = "",
           .DefaultMayBeMissing = true,
           .EmptyFieldNote = "the odds are those of the empty field"}) {}

void TOddsCommand::DefineOptions(CLI::App& command) {
  AddBracketOption();
  CLI::Option* sims =
      command.add_option("--sims", sims_, "Simulate N tournaments instead of the exact odds")
          ->type_name("N")
          ->check(CLI::Range(std::uint64_t{1}, kMaxSimulatedTournaments));
  command
      .add_option(
          "--state", state_text_,
          "S, 0..4294967295: tournament i starts from fmix32(S + i * 0x9E3779B9) (default: the "
          "clock)")
      ->type_name("S")
      ->check(StateCheck())
      ->needs(sims);
  command
      .add_option("--threads", options_.Threads,
                  "Worker threads (default: one per processor); the numbers do not depend on it")
      ->type_name("T")
      ->check(CLI::Range(1, 1024))
      ->needs(sims);
  AddConditionOptions(command, options_.Conditions);
  AddFormatOption();
  command.add_flag("--quiet", options_.Quiet, "No progress line on the terminal");
}

int TOddsCommand::Run(std::ostream& out, std::ostream& err) {
  if (Command().count("--sims") > 0) options_.Sims = sims_;
  if (Command().count("--state") > 0) options_.State = ParseState(state_text_);  // checked

  const bool terminal = IsTerminal ? IsTerminal(err) : IsStandardErrorTerminal(err);
  TProgressMeter meter(err, options_.Sims.value_or(0), terminal && !options_.Quiet);
  TOddsOutcome outcome;
  try {
    outcome =
        ComputeOdds(options_, Bracket(), [&meter](std::uint64_t done) { meter.Update(done); });
    meter.Clear();
  } catch (const TError& error) {
    meter.Clear();
    // A condition's message is UTF-8 already (names decoded, TEAM as typed);
    // the field's errors name records by their bytes.
    if (error.Kind() == TErrorKind::Condition) {
      Message(err) << EscapedText(error.Message()) << "\n";
      return kExitBadUse;
    }
    Message(err) << ShownName(error.Message()) << "\n";
    return kExitStopped;
  }
  FindFormat(OddsFormats(), Format())->Write(out, outcome);
  return kExitOk;
}

}  // namespace quintrel::sim_tool
