#include "run_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>

#include "data/error.h"
#include "data/random.h"
#include "option_values.h"
#include "output_formats.h"
#include "shown_text.h"
#include "storage/bracket_file.h"
#include "storage/file_api.h"
#include "storage/open_error.h"

namespace quintrel::sim_tool {

namespace {

// Records the reload and every slot report into the outcome.
class TOutcomeObserver final : public TRunObserver {
 public:
  explicit TOutcomeObserver(TRunOutcome& outcome) : outcome_(outcome) {}
  void BracketReloaded() override { outcome_.BracketLoaded = true; }
  void SlotShown(TTableId table, int slot, std::string_view name) override {
    outcome_.Shown.push_back({table, slot, std::string(name)});
  }

 private:
  TRunOutcome& outcome_;
};

}  // namespace

std::string OpenFailureText(int os_error) {
  // A file that opened when asked again was there after all; the Run still
  // did not read it.
  if (os_error == 0) return "it could not be opened at the time";
  return InputOutputMessage(FileErrorCode(os_error));
}

TRunOutcome PlayOneRun(const TRunOptions& options) {
  RestoreTables(TTablesSnapshot{});
  TRunOutcome outcome;
  if (options.State) {
    RandomState = *options.State;
  } else {
    SeedFromClock();
  }
  outcome.State = RandomState;
  outcome.SeedText = options.SeedText;
  outcome.BracketPath = options.BracketPath.value_or(kBracketFileName);
  outcome.BracketNamed = options.BracketPath.has_value();

  TOutcomeObserver observer(outcome);
  try {
    const TRunEnd end =
        PlayRun(options.SeedText, {.Path = outcome.BracketPath, .MustOpen = outcome.BracketNamed},
                observer);
    outcome.BracketMissing = end == TRunEnd::BracketNotOpened;
  } catch (const TError& error) {
    // Only the game model's errors end a Run with results worth showing;
    // anything else is not this command's to handle.
    if (!EndsRunAtGame(error)) throw;
    outcome.Error = error.Message();
  }
  if (!outcome.BracketLoaded) outcome.BracketOpenError = OpenReadError(outcome.BracketPath);
  outcome.StateAfter = RandomState;
  outcome.Tables = CaptureTables();
  return outcome;
}

CLI::App* TRunCommand::Define(CLI::App& app) {
  subcommand_ = app.add_subcommand(
      "run", "Plays one Run as the window's \"Run\" button does and prints the bracket.");
  subcommand_
      ->add_option("--state", state_text_,
                   "Random state to start from, 0..4294967295 (default: the clock)")
      ->type_name("N")
      ->check(StateCheck());
  subcommand_
      ->add_option("--seed-text", options_.SeedText,
                   "Text of the \"Random Seed\" box: n + 1 draws are discarded for a number "
                   "rounded to n in 0..32767, none for a text that is not a number")
      ->type_name("TEXT")
      ->capture_default_str();
  subcommand_
      ->add_option("--bracket", bracket_path_,
                   "Bracket file to load (default: brackets.txt in the current folder, "
                   "which may be missing)")
      ->type_name("FILE");
  CLI::Option* format =
      subcommand_
          ->add_option("--format", options_.Format, "Output format: " + OutputFormatNames(" or "))
          ->type_name("FORMAT")
          ->check(FormatCheck(OutputFormats()))
          ->capture_default_str();
  subcommand_
      ->add_flag("--json", json_, "Short for --format json: one JSON object instead of the bracket")
      ->excludes(format);
  return subcommand_;
}

int TRunCommand::Execute(std::ostream& out, std::ostream& err) {
  if (subcommand_->count("--state") > 0) options_.State = ParseState(state_text_);  // checked
  if (subcommand_->count("--bracket") > 0) options_.BracketPath = bracket_path_;
  if (json_) options_.Format = "json";

  TRunOutcome outcome;
  try {
    outcome = PlayOneRun(options_);
  } catch (const TError& error) {
    err << "quintrel-sim: " << EscapedText(options_.BracketPath.value_or(kBracketFileName)) << ": "
        << error.Message() << "\n";
    return kExitBadUse;
  }
  if (outcome.BracketMissing) {
    err << "quintrel-sim: cannot open the bracket file " << EscapedText(outcome.BracketPath) << ": "
        << OpenFailureText(outcome.BracketOpenError) << "\n";
    return kExitBadUse;
  }
  if (!outcome.BracketLoaded && outcome.BracketOpenError != ENOENT) {
    // As the window does, the Run went on with the tables as they stood.
    err << "quintrel-sim: warning: cannot read " << EscapedText(outcome.BracketPath) << ": "
        << OpenFailureText(outcome.BracketOpenError)
        << "; the Run played the tables as at start-up\n";
  }
  FindOutputFormat(options_.Format)->Write(out, outcome);
  if (outcome.Error) {
    err << "quintrel-sim: " << *outcome.Error << "\n";
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace quintrel::sim_tool
