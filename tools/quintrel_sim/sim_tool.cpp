#include "sim_tool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <utility>

#include "quintrel/version.h"

namespace quintrel::sim_tool {

int RunSimTool(std::vector<std::string> args, std::span<const TCommandMaker> commands,
               std::ostream& out, std::ostream& err) {
  CLI::App app{"Plays the 64-team tournament without the window."};
  app.name("quintrel-sim");
  app.require_subcommand(1);
  app.failure_message(CLI::FailureMessage::help);
  app.set_version_flag("--version", std::string("quintrel-sim ") + kVersion);

  std::vector<std::pair<std::unique_ptr<TCommand>, CLI::App*>> defined;
  for (const TCommandMaker make : commands) {
    std::unique_ptr<TCommand> command = make();
    CLI::App* subcommand = command->Define(app);
    defined.emplace_back(std::move(command), subcommand);
  }

  try {
    std::reverse(args.begin(), args.end());  // the parser takes them last first
    app.parse(args);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return kExitBadUse;
  }
  for (const auto& [command, subcommand] : defined) {
    if (subcommand->parsed()) return command->Execute(out, err);
  }
  return kExitBadUse;  // not reached: exactly one subcommand is required
}

}  // namespace quintrel::sim_tool
