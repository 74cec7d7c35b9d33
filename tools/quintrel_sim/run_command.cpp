/*
 * Plays one Run for the `run` command and gathers everything the output formats write into a
 * TRunOutcome. PlayOneRun reads the bracket file and hands the field to PlayRunOnField.
 * PlayRunOnField sets the shared RandomState, plays the Run with an observer that appends each
 * slot report to the outcome, then copies the tables and the state afterwards. TRunCommand defines
 * --state, --seed-text, the bracket option, --format and --json. Its Run parses the state, plays
 * on the tables the base loaded, writes the chosen format and turns a game-model error into
 * kExitStopped.
 */
#include "run_command.h"

#include <CLI/CLI.hpp>

#include "data/error.h"
#include "data/random.h"
#include "option_values.h"
#include "run_formats.h"
#include "storage/bracket_file.h"

namespace quintrel::sim_tool {

namespace {

// Records every slot report into the outcome.
class TOutcomeObserver final : public TRunObserver {
 public:
  // Holds a reference, so the outcome must outlive the observer; PlayRunOnField declares the
  // outcome before the observer.
  explicit TOutcomeObserver(TRunOutcome& outcome) : outcome_(outcome) {}
  void SlotShown(TTableId table, int slot, std::string_view name) override {
    // The name is copied into an owned string because a string_view carries no ownership. Reports
    // stay in the order the Run makes them.
    outcome_.Shown.push_back({table, slot, std::string(name)});
  }

 private:
  TRunOutcome& outcome_;
};

}  // namespace

TRunOutcome PlayRunOnField(const TRunOptions& options, const TBracketRead& bracket,
                           const TTablesSnapshot& field) {
  TRunOutcome outcome;
  // An explicit state replaces the global RandomState; otherwise the clock seeds it. Either way
  // the value is recorded before any draw, so State can replay the Run.
  if (options.State) {
    RandomState = *options.State;
  } else {
    SeedFromClock();
  }
  outcome.State = RandomState;
  outcome.SeedText = options.SeedText;
  outcome.BracketPath = bracket.Path;
  outcome.BracketNamed = bracket.Named;
  outcome.BracketLoaded = bracket.Loaded;
  outcome.BracketOpenError = bracket.OpenError;

  TOutcomeObserver observer(outcome);
  try {
    // The reload puts back the field as read: the same tables as reading the
    // file after the seed text's draws, since reading draws nothing.
    PlayRun(options.SeedText, {.Tables = &field}, observer);
  } catch (const TError& error) {
    // Only the game model's errors end a Run with results worth showing;
    // anything else is not this command's to handle.
    if (!EndsRunAtGame(error)) throw;
    // The state after and the tables below are still captured, as the Run left them when the error
    // ended it.
    outcome.Error = error.Message();
  }
  // Read only after PlayRun returns or throws a game error, so it reflects every draw the Run
  // made.
  outcome.StateAfter = RandomState;
  outcome.Tables = CaptureTables();
  return outcome;
}

TRunOutcome PlayOneRun(const TRunOptions& options) {
  const TBracketRead bracket = LoadBracketField(options.BracketPath.value_or(kBracketFileName),
                                                options.BracketPath.has_value());
  // Only a file named on the command line that fails to open stops here, leaving State zero and
  // Tables default. An unnamed default that is missing falls through and plays the tables as at
  // start-up.
  if (bracket.Named && !bracket.Loaded) {
    TRunOutcome outcome;
    outcome.BracketPath = bracket.Path;
    outcome.BracketNamed = true;
    outcome.BracketMissing = true;
    outcome.BracketOpenError = bracket.OpenError;
    return outcome;
  }
  // CaptureTables runs after LoadBracketField, so `field` is the field the file produced, which
  // the Run's reload puts back.
  return PlayRunOnField(options, bracket, CaptureTables());
}

TRunCommand::TRunCommand()
    : TBracketCommand({.BracketHelp = "Bracket file to load (default: brackets.txt in the current "
                                      "folder, which may be missing)",
                       .Formats = FormatList(RunFormats()),
                       .FormatHelp = "",
                       .DefaultMayBeMissing = true,
                       .EmptyFieldNote = "the Run played the tables as at start-up"}) {}

void TRunCommand::DefineOptions(CLI::App& command) {
  command
      .add_option("--state", state_text_,
                  "Random state to start from, 0..4294967295 (default: the clock)")
      ->type_name("N")
      ->check(StateCheck());
  command
      .add_option("--seed-text", options_.SeedText,
                  "Text of the \"Random Seed\" box: n + 1 draws are discarded for a number "
                  "rounded to n in 0..32767, none for a text that is not a number")
      ->type_name("TEXT")
      ->capture_default_str();
  AddBracketOption();
  CLI::Option* format = AddFormatOption();
  command
      .add_flag("--json", json_, "Short for --format json: one JSON object instead of the bracket")
      ->excludes(format);
}

int TRunCommand::Run(std::ostream& out, std::ostream& err) {
  // Parsed only when given; StateCheck has already rejected bad text, so the parse is not checked
  // again here.
  if (Command().count("--state") > 0) options_.State = ParseState(state_text_);  // checked
  const TRunOutcome outcome = PlayRunOnField(options_, Bracket(), CaptureTables());
  // --json excludes --format at parse time, so it only ever picks json over the default or the
  // chosen format.
  FindFormat(RunFormats(), json_ ? "json" : Format())->Write(out, outcome);
  if (outcome.Error) {
    Message(err) << *outcome.Error << "\n";
    // The outcome is written before this, so the partial bracket is printed even when the Run
    // stopped.
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace quintrel::sim_tool
