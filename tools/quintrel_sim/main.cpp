// quintrel-sim: the tournament without the window.
//   quintrel-sim run [--bracket FILE] [--state N] [--seed-text TEXT] [--format text|json]
//   quintrel-sim check [FILE] [--format text|json]
//   quintrel-sim odds [--bracket FILE] [--sims N [--state S] [--threads T]]
//                     [--format text|csv|json] [--quiet]
//   quintrel-sim --version
// Exit statuses: kExitStatuses in command.h (also listed by --help).
#include <iostream>
#include <string>
#include <vector>

#include "check_command.h"
#include "fd_output.h"
#include "odds_command.h"
#include "run_command.h"
#include "sim_tool.h"

namespace {

using namespace quintrel::sim_tool;

// The command table: every subcommand of the program.
// - A new subcommand: write <name>_command.h/.cpp (a class deriving TCommand
//   from command.h: its options in Define, its work in Execute(out, err)),
//   add the .cpp to quintrel_sim_cli in CMakeLists.txt and a row here; its
//   tests run it in-process through RunSimTool (tests/tools).
// - A new output format: write its writer and add a row to the command's
//   table (run: kOutputFormats in output_formats.cpp; check: kCheckFormats in
//   check_report.cpp; odds: kOddsFormats in odds_formats.cpp); --format then
//   accepts it.
constexpr TCommandMaker kCommands[] = {
    MakeCommand<TRunCommand>,
    MakeCommand<TCheckCommand>,
    MakeCommand<TOddsCommand>,
};

}  // namespace

int main(int argc, char** argv) {
  // Standard output through a buffer that keeps the reason of a failed write.
  TFdOutput stdout_buffer(1);
  std::ostream out(&stdout_buffer);
  return RunSimTool(std::vector<std::string>(argv + 1, argv + argc), kCommands, out, std::cerr);
}
