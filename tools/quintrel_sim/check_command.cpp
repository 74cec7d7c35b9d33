/*
 * Wires the check subcommand into the shared bracket-command flow. The constructor describes its
 * file argument and output formats to the base. ReadBracketFile checks the file instead of loading
 * it and keeps the result in check_. Run later writes that stored result, so it must come after
 * ReadBracketFile.
 */
#include "check_command.h"

#include <CLI/CLI.hpp>

#include "check_formats.h"

namespace quintrel::sim_tool {

TCheckCommand::TCheckCommand()
    : TBracketCommand(
          {.BracketHelp = "The bracket file, as FILE (default: brackets.txt)",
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
  // Only whether the file opened goes back to the base; errors found inside the file reach the
  // exit status through Run instead.
  return check_.Opened;
}

int TCheckCommand::Run(std::ostream& out, std::ostream&) {
  // The name from Format() is chosen among the names this same table gave the base as Formats, so
  // the lookup finds a row.
  FindFormat(CheckFormats(), Format())->Write(out, TCheckOutcome{Bracket().Path, check_});
  return check_.Errors > 0 ? kExitFoundErrors : kExitOk;
}

}  // namespace quintrel::sim_tool
