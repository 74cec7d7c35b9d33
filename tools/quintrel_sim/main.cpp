// quintrel-sim: the tournament without the window.
//   quintrel-sim run [--bracket FILE] [--state N] [--seed-text TEXT] [--format text|json]
//   quintrel-sim odds [--bracket FILE] [--sims N [--state S] [--threads T]]
//                     [--format text|csv|json] [--quiet]
//   quintrel-sim --version
// Exit status: 0 when done, 1 for bad arguments or a bracket file that cannot
// be read, 2 when an error of the game model (a floating-point error, a game
// that cannot be decided) ended the Run or, for odds, refused the field.
#include <iostream>
#include <string>
#include <vector>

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
//   table (run: kOutputFormats in output_formats.cpp; odds: kOddsFormats in
//   odds_formats.cpp); --format then accepts it.
constexpr TCommandMaker kCommands[] = {
    MakeCommand<TRunCommand>,
    MakeCommand<TOddsCommand>,
};

}  // namespace

int main(int argc, char** argv) {
  return RunSimTool(std::vector<std::string>(argv + 1, argv + argc), kCommands, std::cout,
                    std::cerr);
}
