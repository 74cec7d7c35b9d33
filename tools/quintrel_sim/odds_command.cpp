/*
 * Computes and prints the odds for the odds command. TOddsCommand declares the bracket,
 * simulation, condition, model and format options. Run gathers their values into TOddsOptions and
 * hands ComputeOdds to WriteWithProgress along with OddsFormats. ComputeOdds builds the field and
 * applies the conditions, then returns exact what-if odds, or simulated odds when a tournament
 * count was given.
 */
#include "odds_command.h"

#include <CLI/CLI.hpp>

#include "data/error.h"
#include "data/random.h"
#include "odds_formats.h"

namespace quintrel::sim_tool {

TOddsOutcome ComputeOdds(const TOddsOptions& options, const TBracketRead& bracket,
                         const std::function<void(std::uint64_t)>& progress) {
  TOddsOutcome outcome;
  outcome.BracketPath = bracket.Path;
  outcome.BracketLoaded = bracket.Loaded;
  outcome.Field = BuildOddsField();
  outcome.Model = options.Model;
  outcome.Scenario = ReadScenario(outcome.Field, options.Conditions);
  TWhatIfOdds what_if = ScenarioOdds(outcome.Field, options.Model, outcome.Scenario);
  // Without --sims the what-if odds are the answer, no random state is drawn and Simulated stays
  // empty.
  if (!options.Sims) {
    outcome.Odds = std::move(what_if.Odds);
    return outcome;
  }
  TSimulationRequest request;
  request.Tournaments = *options.Sims;
  // Recorded so the text output can mark S as taken from the clock.
  outcome.StateFromClock = !options.State;
  if (options.State) {
    request.State = *options.State;
  } else {
    // Seeds the shared RandomState from the clock, then copies it as the simulation's state.
    SeedFromClock();
    request.State = RandomState;
  }
  request.Threads = options.Threads;
  request.Progress = progress;
  // Simulates on the conditioned field rather than the raw one, so the conditions shape every
  // tournament.
  outcome.Simulated = SimulateOdds(*ModelKernel(what_if.Conditioned.Field, options.Model),
                                   what_if.Conditioned, request);
  outcome.Odds = outcome.Simulated->AsOdds();
  return outcome;
}

TOddsCommand::TOddsCommand()
    : TBracketCommand({.BracketHelp = kFieldBracketHelp,
                       .Formats = FormatList(OddsFormats()),
                       .FormatHelp = "",
                       .DefaultMayBeMissing = true,
                       .EmptyFieldNote = "the odds are those of the empty field"}) {}

void TOddsCommand::DefineOptions(CLI::App& command) {
  AddBracketOption();
  CLI::Option* sims = AddSimulationOptions(
      command, simulation_,
      {.Default = std::nullopt, .Help = "Simulate N tournaments instead of the exact odds"});
  // --state and --threads mean nothing without --sims, so the parser refuses them given alone.
  for (const char* name : {"--state", "--threads"}) command.get_option(name)->needs(sims);
  AddConditionOptions(command, conditions_);
  AddModelOptions(command, model_);
  AddFormatOption();
}

int TOddsCommand::Run(std::ostream& out, std::ostream& err) {
  TOddsOptions options;
  options.Conditions = conditions_;
  options.Threads = simulation_.Threads;
  // Sims is set only when --sims appears, since the option has no default; State stays empty when
  // the clock is to seed.
  if (Command().count("--sims") > 0) {
    options.Sims = simulation_.Sims;
    if (!simulation_.FromClock(Command())) options.State = simulation_.State(Command());
  }
  // Exact odds pass a count of 0 to the progress reporter.
  return WriteWithProgress(out, err, options.Sims.value_or(0), simulation_.ShowProgress(err),
                           OddsFormats(), [&](const std::function<void(std::uint64_t)>& progress) {
                             options.Model = model_.Model();
                             return ComputeOdds(options, Bracket(), progress);
                           });
}

}  // namespace quintrel::sim_tool
