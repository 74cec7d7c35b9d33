#include "check_command.h"

#include <CLI/CLI.hpp>

#include "check_formats.h"

namespace quintrel::sim_tool {

TCheckCommand::TCheckCommand()
    : TBracketCommand(
          {.Name = "check",
           .Description =
               "Explains a bracket file line by line as the Run's reload reads it: where each "
               "line goes or why it is skipped, warnings for likely mistakes, errors for what "
               "would stop the Run.",
           .BracketHelp = "The bracket file, as FILE (default: brackets.txt)",
           .Formats = FormatList(CheckFormats()),
           .FormatHelp = " (text: one \"FILE:LINE: SEVERITY: MESSAGE\" line per finding)",
           .DefaultMayBeMissing = false,
           .EmptyFieldNote = ""}) {}

void TCheckCommand::DefineOptions(CLI::App&) {
  // The file as a plain argument, as before --bracket was shared.
  AddBracketArgument("FILE", "The bracket file (default: brackets.txt)");
}

bool TCheckCommand::ReadBracketFile(const std::string& path) {
  check_ = CheckBracketFile(path);
  return check_.Opened;
}

int TCheckCommand::Run(std::ostream& out, std::ostream&) {
  FindFormat(CheckFormats(), Format())->Write(out, TCheckOutcome{Bracket().Path, check_});
  return check_.Errors > 0 ? kExitFoundErrors : kExitOk;
}

}  // namespace quintrel::sim_tool
