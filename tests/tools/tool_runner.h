// Runs quintrel-sim for the tool tests: its commands in this process (so that
// the test hooks reach them) or the built program through a shell.
#pragma once

#include <string>
#include <vector>

namespace quintrel::testing {

struct TToolResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// The program's command table (command_table.h) on these arguments, in this
// process.
TToolResult RunTool(const std::vector<std::string>& args);

// The same on arguments separated by spaces, none quoted and none empty.
TToolResult RunTool(const std::string& args);

// The built quintrel-sim with the given shell text after its name (quoted
// arguments, redirections of its standard output), in the current folder.
// Out is what reaches the pipe.
TToolResult RunExecutable(const std::string& args);

// A game of a Run, as a results file names its winner.
struct TPlayedWinner {
  std::string Table;
  int Slot = 0;
  std::string Name;
};

// Saves the sample field as brackets.txt in the current folder, plays the Run
// from state 7 on it with the tool and writes the winners of its games in
// `tables` as results.csv (table,slot,team_name); returns them in that order.
// A failed save or Run fails the test (and writes nothing).
std::vector<TPlayedWinner> WriteSampleResults(const std::vector<std::string>& tables);

}  // namespace quintrel::testing
