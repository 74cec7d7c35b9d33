#include "odds_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <iostream>

#include "data/error.h"
#include "data/random.h"
#include "odds_formats.h"
#include "option_values.h"
#include "progress_meter.h"
#include "run_command.h"
#include "shown_text.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"
#include "storage/open_error.h"

namespace quintrel::sim_tool {

namespace {

bool IsStandardErrorTerminal(const std::ostream& err) {
  return &err == &std::cerr && isatty(STDERR_FILENO) != 0;
}

}  // namespace

TOddsRequestResult ComputeOdds(const TOddsOptions& options,
                               const std::function<void(std::uint64_t)>& progress) {
  TOddsRequestResult result;
  TOddsOutcome& outcome = result.Outcome;
  RestoreTables(TTablesSnapshot{});
  outcome.BracketPath = options.BracketPath.value_or(kBracketFileName);
  LoadBracketFrom(outcome.BracketPath, outcome.BracketLoaded);
  if (!outcome.BracketLoaded && options.BracketPath) {
    result.BracketMissing = true;
    return result;
  }
  outcome.Field = BuildOddsField();
  if (!options.Sims) {
    outcome.Odds = ExactOdds(outcome.Field);
    return result;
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
  outcome.Simulated = SimulateOdds(outcome.Field, request);
  outcome.Odds = outcome.Simulated->AsOdds();
  return result;
}

CLI::App* TOddsCommand::Define(CLI::App& app) {
  subcommand_ = app.add_subcommand(
      "odds",
      "Prints every team's chance of reaching each round: exact by default, or from --sims "
      "tournaments played draw for draw as the Run plays them.");
  subcommand_
      ->add_option("--bracket", bracket_path_,
                   "Bracket file to read the field from (default: brackets.txt in the current "
                   "folder; without it the field is 64 empty records, as for the Run)")
      ->type_name("FILE");
  CLI::Option* sims =
      subcommand_->add_option("--sims", sims_, "Simulate N tournaments instead of the exact odds")
          ->type_name("N")
          ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 48));
  subcommand_
      ->add_option(
          "--state", state_text_,
          "S, 0..4294967295: tournament i starts from fmix32(S + i * 0x9E3779B9) (default: the "
          "clock)")
      ->type_name("S")
      ->check(StateCheck())
      ->needs(sims);
  subcommand_
      ->add_option("--threads", options_.Threads,
                   "Worker threads (default: one per processor); the numbers do not depend on it")
      ->type_name("T")
      ->check(CLI::Range(1, 1024))
      ->needs(sims);
  subcommand_
      ->add_option("--format", options_.Format,
                   "Output format: " + FormatNames(OddsFormats(), " or "))
      ->type_name("FORMAT")
      ->check(FormatCheck(OddsFormats()))
      ->capture_default_str();
  subcommand_->add_flag("--quiet", options_.Quiet, "No progress line on the terminal");
  return subcommand_;
}

int TOddsCommand::Execute(std::ostream& out, std::ostream& err) {
  if (subcommand_->count("--bracket") > 0) options_.BracketPath = bracket_path_;
  if (subcommand_->count("--sims") > 0) options_.Sims = sims_;
  if (subcommand_->count("--state") > 0) options_.State = ParseState(state_text_);  // checked

  const bool terminal = IsTerminal ? IsTerminal(err) : IsStandardErrorTerminal(err);
  TProgressMeter meter(err, options_.Sims.value_or(0), terminal && !options_.Quiet);
  TOddsRequestResult result;
  try {
    result = ComputeOdds(options_, [&meter](std::uint64_t done) { meter.Update(done); });
    meter.Clear();
  } catch (const TError& error) {
    meter.Clear();
    const std::string path = options_.BracketPath.value_or(kBracketFileName);
    if (error.Kind() == TErrorKind::InputOutput) {
      err << "quintrel-sim: " << EscapedText(path) << ": " << error.Message() << "\n";
      return kExitBadUse;
    }
    err << "quintrel-sim: " << ShownName(error.Message()) << "\n";
    return kExitStopped;
  }
  const std::string& path = result.Outcome.BracketPath;
  if (result.BracketMissing) {
    err << "quintrel-sim: cannot open the bracket file " << EscapedText(path) << ": "
        << OpenFailureText(OpenReadError(path)) << "\n";
    return kExitBadUse;
  }
  if (!result.Outcome.BracketLoaded) {
    // As for the Run: a missing brackets.txt gives the empty field silently.
    if (const int reason = OpenReadError(path); reason != ENOENT) {
      err << "quintrel-sim: warning: cannot read " << EscapedText(path) << ": "
          << OpenFailureText(reason) << "; the odds are those of the empty field\n";
    }
  }
  FindFormat(OddsFormats(), options_.Format)->Write(out, result.Outcome);
  return kExitOk;
}

}  // namespace quintrel::sim_tool
