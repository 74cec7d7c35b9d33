#include "check_command.h"

#include <CLI/CLI.hpp>
#include <string_view>

#include "check_report.h"
#include "data/error.h"
#include "run_command.h"
#include "shown_text.h"
#include "sim/bracket_check.h"
#include "storage/open_error.h"

namespace quintrel::sim_tool {

namespace {

using TCheckWriter = std::string (*)(const std::string& path, const TBracketCheck& check);

struct TCheckFormat {
  std::string_view Name;
  TCheckWriter Write;
};

// A new format: a writer in check_report.h and a row here.
constexpr TCheckFormat kCheckFormats[] = {
    {"text", CheckTextReport},
    {"json", CheckJsonReport},
};

const TCheckFormat* FindCheckFormat(std::string_view name) {
  for (const TCheckFormat& format : kCheckFormats) {
    if (format.Name == name) return &format;
  }
  return nullptr;
}

std::string CheckFormatNames() {
  std::string names;
  for (const TCheckFormat& format : kCheckFormats) {
    if (!names.empty()) names += " or ";
    names += format.Name;
  }
  return names;
}

}  // namespace

CLI::App* TCheckCommand::Define(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "check",
      "Reads a bracket file as the Run's reload does and explains it line by line: where each "
      "line goes or why it is skipped, what looks wrong (warnings), and what would stop or "
      "stall the Run (errors).");
  command->add_option("FILE", path_, "The bracket file (default: brackets.txt)");
  const CLI::Validator format_check(
      [](std::string& text) {
        return FindCheckFormat(text) != nullptr
                   ? std::string()
                   : "'" + EscapedText(text) + "' is not a format (" + CheckFormatNames() + ")";
      },
      "");
  command
      ->add_option("--format", format_,
                   "Output format: " + CheckFormatNames() +
                       " (text: one \"FILE:LINE: SEVERITY: MESSAGE\" line per finding)")
      ->type_name("FORMAT")
      ->check(format_check)
      ->capture_default_str();
  return command;
}

int TCheckCommand::Execute(std::ostream& out, std::ostream& err) {
  TBracketCheck check;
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
  out << FindCheckFormat(format_)->Write(path_, check);
  return check.Errors > 0 ? kExitFoundErrors : kExitOk;
}

}  // namespace quintrel::sim_tool
