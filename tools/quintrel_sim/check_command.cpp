#include "check_command.h"

#include <CLI/CLI.hpp>

#include "check_report.h"
#include "data/error.h"
#include "option_values.h"
#include "run_command.h"
#include "shown_text.h"
#include "check/bracket_check.h"
#include "storage/open_error.h"

namespace quintrel::sim_tool {

CLI::App* TCheckCommand::Define(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "check",
      "Explains a bracket file line by line as the Run's reload reads it: where each line goes "
      "or why it is skipped, warnings for likely mistakes, errors for what would stop the Run.");
  command->add_option("FILE", path_, "The bracket file (default: brackets.txt)");
  command
      ->add_option("--format", format_,
                   "Output format: " + FormatNames(CheckFormats(), " or ") +
                       " (text: one \"FILE:LINE: SEVERITY: MESSAGE\" line per finding)")
      ->type_name("FORMAT")
      ->check(FormatCheck(CheckFormats()))
      ->capture_default_str();
  return command;
}

int TCheckCommand::Execute(std::ostream& out, std::ostream& err) {
  TCheckOutcome outcome{path_, {}};
  TBracketCheck& check = outcome.Check;
  try {
    check = CheckBracketFile(path_);
  } catch (const TError& error) {
    err << "quintrel-sim check: " << EscapedText(path_) << ": " << error.Message() << "\n";
    return kExitBadUse;
  }
  if (!check.Opened) {
    err << "quintrel-sim check: cannot open " << EscapedText(path_) << ": "
        << OpenFailureText(OpenReadError(path_)) << "\n";
    return kExitBadUse;
  }
  FindFormat(CheckFormats(), format_)->Write(out, outcome);
  return check.Errors > 0 ? kExitFoundErrors : kExitOk;
}

}  // namespace quintrel::sim_tool
