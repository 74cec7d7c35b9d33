// The program around the commands: parses the arguments, answers --help and
// --version, and runs the one subcommand named.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "command.h"

namespace quintrel::sim_tool {

// Runs quintrel-sim on args (without the program name) with the given command
// table, writing to out and err as the program writes to its standard output
// and error. Returns the exit status: that of the command run; 0 for --help
// and --version; kExitBadUse, after the usage on err, for arguments that do
// not parse.
int RunSimTool(std::vector<std::string> args, std::span<const TCommandMaker> commands,
               std::ostream& out, std::ostream& err);

}  // namespace quintrel::sim_tool
