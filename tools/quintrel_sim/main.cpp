// quintrel-sim: the tournament without the window.
//   quintrel-sim run [--bracket FILE] [--state N] [--seed-text TEXT] [--format text|json]
//   quintrel-sim check [FILE | --bracket FILE] [--format text|json]
//   quintrel-sim odds [--bracket FILE] [--sims N [--state S] [--threads T]]
//                     [--format text|csv|json] [--quiet]
//   quintrel-sim pick [--bracket FILE] [--scoring P1,...,P6] [--rank-bonus]
//                     [--pool-size K [--opponents model|FILE] [--sims N] [--state S]
//                     [--threads T]] [--format text|csv|json] [--quiet]
//   quintrel-sim pool ENTRY... [--bracket FILE] [--scoring P1,...,P6] [--rank-bonus]
//                     [--sims N] [--state S] [--threads T] [--payout F1,F2,...]
//                     [--format text|csv|json] [--quiet]
//   quintrel-sim import FILE.csv [--output FILE [--force]] [--regions LIST]
//   quintrel-sim picture --output FILE [--bracket FILE] [--state S [--seed-text TEXT]
//                        | --pick [--scoring ...] [--rank-bonus] [--lock ...] [--out ...]
//                        | --entry FILE]
//                        [--title TEXT] [--paper a4|letter] [--width PX]
//                        [--format auto|svg|pdf|png]
//   quintrel-sim ratings GAMES.csv... [--teams TEAMS.csv] [--season Y]
//                        [--home-advantage P] [--output FILE [--force]]
//                        [--format csv|text|json]
//   quintrel-sim backtest SEASON_DIR... [--model M]... [--scoring P1,...,P6]
//                         [--rank-bonus] [--format text|csv|json] [--fit]
//   quintrel-sim --version
// Exit statuses: kExitStatuses in command.h (also listed by --help).
#include <iostream>
#include <string>
#include <vector>

#include "backtest_command.h"
#include "check_command.h"
#include "fd_output.h"
#include "import_command.h"
#include "odds_command.h"
#include "pick_command.h"
#include "picture_command.h"
#include "pool_command.h"
#include "ratings_command.h"
#include "run_command.h"
#include "sim_tool.h"

namespace {

using namespace quintrel::sim_tool;

// The command table: every subcommand of the program, in the order --help
// lists them. How to add one (`pick`, say):
// - A command that reads a bracket file: pick_command.h/.cpp with
//   `class TPickCommand final : public TBracketCommand` (bracket_command.h:
//   --bracket, --format, reading the file and the message prefix are done
//   there; the command gives its TShape, DefineOptions and Run). A command that
//   reads something else (`import` reads a CSV) derives TCommand (command.h):
//   Define adds its subcommand and options, Execute(out, err) does the work.
// - Its output: pick_formats.h/.cpp with the writers of its outcome and their
//   table (format_table.h); --format accepts every name in the table.
// - The two .cpp files in quintrel_sim_cli (CMakeLists.txt), a row here and in
//   tests/tools/tool_runner.cpp, tests in tests/tools run through RunTool.
constexpr TCommandMaker kCommands[] = {
    MakeCommand<TRunCommand>,     MakeCommand<TCheckCommand>,   MakeCommand<TOddsCommand>,
    MakeCommand<TPickCommand>,    MakeCommand<TPoolCommand>,    MakeCommand<TImportCommand>,
    MakeCommand<TPictureCommand>, MakeCommand<TRatingsCommand>, MakeCommand<TBacktestCommand>,
};

}  // namespace

int main(int argc, char** argv) {
  // Standard output through a buffer that keeps the reason of a failed write.
  TFdOutput stdout_buffer(1);
  std::ostream out(&stdout_buffer);
  return RunSimTool(std::vector<std::string>(argv + 1, argv + argc), kCommands, out, std::cerr);
}
