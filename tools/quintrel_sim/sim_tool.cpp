#include "sim_tool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "argument_check.h"
#include "command_table.h"
#include "fd_output.h"
#include "quintrel/version.h"
#include "usage_text.h"

namespace quintrel::sim_tool {

namespace {

std::string ExitStatusHelp() {
  std::string text = "Exit status:\n";
  for (const TExitStatus& status : kExitStatuses) {
    text += "  " + std::to_string(status.Code) + "  " + std::string(status.Meaning) + "\n";
  }
  return text;
}

// "quintrel-sim" or "quintrel-sim run": what a message and its hint name.
std::string Invocation(const CLI::App* command) {
  return command == nullptr ? kProgram : std::string(kProgram) + " " + command->get_name();
}

int UsageError(std::ostream& err, const CLI::App* command, const std::string& problem) {
  err << MessagePrefix(command == nullptr ? "" : command->get_name()) << problem << "\n"
      << "Try '" << Invocation(command) << " --help' for more information.\n";
  return kExitBadUse;
}

// The subcommand the parser stopped in, for the message of an error.
const CLI::App* ParsedCommand(CLI::App& app) {
  for (const CLI::App* command : app.get_subcommands()) return command;
  return nullptr;
}

// An option, also a flag, may be given once: a second one is a mistake
// ("--state given twice") rather than a silent choice of one of the values.
void OnceEach(CLI::App& command) {
  for (CLI::Option* option : command.get_options()) {
    if (option->get_items_expected_max() <= 1) {
      option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }
  }
}

// Ends with the output written out: a failure to write it is reported with
// its reason and turns the status into kExitOutputLost.
int Finish(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return status;
  int reason = 0;
  if (const auto* fd_output = dynamic_cast<const TFdOutput*>(out.rdbuf())) {
    reason = fd_output->Error();
  }
  err << kProgram << ": cannot write the output";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << "\n";
  return kExitOutputLost;
}

int Parse(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Plays the 64-team tournament without the window."};
  app.name(kProgram);
  app.formatter(SynopsisFormatter());  // before the subcommands, which take it over
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string(kProgram) + " " + kVersion);
  app.footer(ExitStatusHelp());
  app.option_defaults()->disable_flag_override();  // "--json=yes" is refused

  std::vector<std::pair<std::unique_ptr<TCommand>, CLI::App*>> defined;
  for (const TCommandRow& row : CommandTable()) {
    std::unique_ptr<TCommand> command = row.Make();
    CLI::App* subcommand = app.add_subcommand(std::string(row.Name), std::string(row.Description));
    command->Define(*subcommand);
    subcommand->footer(ExitStatusHelp());
    OnceEach(*subcommand);
    defined.emplace_back(std::move(command), subcommand);
  }

  TArgumentCheck checked = PrepareArguments(args, app);
  if (!checked.Problem.empty()) return UsageError(err, checked.Command, checked.Problem);
  try {
    std::reverse(checked.Args.begin(), checked.Args.end());  // the parser takes them last first
    app.parse(checked.Args);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    return UsageError(err, ParsedCommand(app), UsageProblem(e, app, args));
  }
  for (const auto& [command, subcommand] : defined) {
    if (subcommand->parsed()) return command->Execute(out, err);
  }
  return kExitBadUse;  // not reached: exactly one subcommand is required
}

}  // namespace

int RunSimTool(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  return Finish(Parse(std::move(args), out, err), out, err);
}

}  // namespace quintrel::sim_tool
