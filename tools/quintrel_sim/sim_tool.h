// The program around the commands: parses the arguments, answers --help and
// --version, and runs the one subcommand named.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "command.h"

namespace quintrel::sim_tool {

// Runs quintrel-sim on args (without the program name) with the command table
// (command_table.h), writing to out and err as the program writes to its standard output
// and error. Returns the exit status: that of the command run; 0 for --help
// and --version; kExitBadUse for arguments that do not parse, after two lines
// on err: the problem ("quintrel-sim run: --state needs a value (N)") and a
// hint to --help. When out cannot be written (checked once more at the end),
// err says so, with the reason when out is a TFdOutput, and the status is
// kExitOutputLost whatever the command returned.
int RunSimTool(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace quintrel::sim_tool
