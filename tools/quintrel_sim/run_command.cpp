#include "run_command.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "data/error.h"
#include "data/random.h"
#include "output_formats.h"
#include "storage/bracket_file.h"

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

std::optional<std::uint32_t> ParseState(const std::string& text) {
  std::uint32_t value = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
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
  outcome.StateAfter = RandomState;
  outcome.Tables = CaptureTables();
  return outcome;
}

CLI::App* TRunCommand::Define(CLI::App& app) {
  subcommand_ = app.add_subcommand(
      "run", "Plays one Run as the window's \"Run\" button does and prints the bracket.");
  const CLI::Validator state_check(
      [](std::string& text) {
        return ParseState(text) ? std::string()
                                : std::string("must be a whole number from 0 to 4294967295");
      },
      "0..4294967295");
  subcommand_->add_option("--state", state_text_, "Random state to start from (default: the clock)")
      ->type_name("N")
      ->check(state_check);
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
          ->check(CLI::IsMember(OutputFormatList()))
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
    err << "quintrel-sim: " << options_.BracketPath.value_or(kBracketFileName) << ": "
        << error.Message() << "\n";
    return kExitBadUse;
  }
  if (outcome.BracketMissing) {
    err << "quintrel-sim: cannot open the bracket file " << outcome.BracketPath << "\n";
    return kExitBadUse;
  }
  FindOutputFormat(options_.Format)->Write(out, outcome);
  out.flush();
  if (outcome.Error) {
    err << "quintrel-sim: " << *outcome.Error << "\n";
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace quintrel::sim_tool
