// quintrel-sim: the tournament without the window. `quintrel-sim --help`
// lists every command with its options (the command table, command_table.h);
// the exit statuses are kExitStatuses in command.h.
#include <iostream>
#include <string>
#include <vector>

#include "fd_output.h"
#include "sim_tool.h"

int main(int argc, char** argv) {
  // Standard output through a buffer that keeps the reason of a failed write.
  quintrel::sim_tool::TFdOutput stdout_buffer(1);
  std::ostream out(&stdout_buffer);
  return quintrel::sim_tool::RunSimTool(std::vector<std::string>(argv + 1, argv + argc), out,
                                        std::cerr);
}
