// The command table: every subcommand of quintrel-sim, in the order --help
// lists them. The program, its generated usage text and the tests' tool
// runner all read this one table.
#pragma once

#include <span>

#include "command.h"

namespace quintrel::sim_tool {

// A new command is one row here (command_table.cpp) beside its own
// <name>_command.h/.cpp; see bracket_command.h for how to write one.
std::span<const TCommandRow> CommandTable();

}  // namespace quintrel::sim_tool
