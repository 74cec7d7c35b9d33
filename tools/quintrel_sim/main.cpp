// quintrel-sim: the tournament without the window.
//   quintrel-sim run [--bracket FILE] [--state N] [--seed-text TEXT] [--json]
// Exit status: 0 when the Run played through, 1 for bad arguments or a bracket
// file that cannot be read, 2 when an error of the game model (a floating-point
// error, a game that cannot be decided) ended the Run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "data/error.h"
#include "json_report.h"
#include "run_command.h"
#include "storage/bracket_file.h"
#include "text_report.h"

namespace {

using namespace quintrel;
using namespace quintrel::sim_tool;

constexpr int kExitBadUse = 1;
constexpr int kExitStopped = 2;

int Run(const TRunOptions& options) {
  TRunOutcome outcome;
  try {
    outcome = PlayOneRun(options);
  } catch (const TError& error) {
    std::cerr << "quintrel-sim: " << options.BracketPath.value_or(kBracketFileName) << ": "
              << error.Message() << "\n";
    return kExitBadUse;
  }
  if (outcome.BracketMissing) {
    std::cerr << "quintrel-sim: cannot open the bracket file " << outcome.BracketPath << "\n";
    return kExitBadUse;
  }
  std::cout << (options.Json ? JsonReport(outcome, options.SeedText) + "\n"
                             : TextReport(outcome, options));
  std::cout.flush();
  if (outcome.Error) {
    std::cerr << "quintrel-sim: " << *outcome.Error << "\n";
    return kExitStopped;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays the 64-team tournament without the window."};
  app.name("quintrel-sim");
  app.require_subcommand(1);
  app.failure_message(CLI::FailureMessage::help);

  TRunOptions options;
  std::string state_text;
  std::string bracket_path;
  CLI::App* run = app.add_subcommand(
      "run", "Plays one Run as the window's \"Run\" button does and prints the bracket.");
  const CLI::Validator state_check(
      [](std::string& text) {
        return ParseState(text) ? std::string()
                                : std::string("must be a whole number from 0 to 4294967295");
      },
      "0..4294967295");
  run->add_option("--state", state_text, "Random state to start from (default: the clock)")
      ->type_name("N")
      ->check(state_check);
  run->add_option("--seed-text", options.SeedText,
                  "Text of the \"Random Seed\" box: n + 1 draws are discarded for a number "
                  "rounded to n in 0..32767, none for a text that is not a number")
      ->type_name("TEXT")
      ->capture_default_str();
  run->add_option("--bracket", bracket_path,
                  "Bracket file to load (default: brackets.txt in the current folder, "
                  "which may be missing)")
      ->type_name("FILE");
  run->add_flag("--json", options.Json, "Print one JSON object instead of the bracket");

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitBadUse;
  }
  if (run->count("--state") > 0) options.State = ParseState(state_text);  // checked above
  if (run->count("--bracket") > 0) options.BracketPath = bracket_path;
  return Run(options);
}
