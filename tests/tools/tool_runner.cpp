#include "tool_runner.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "sim_tool.h"
#include "test_support.h"

namespace quintrel::testing {

TToolResult RunTool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  TToolResult result;
  result.ExitCode = sim_tool::RunSimTool(args, out, err);
  result.Out = out.str();
  result.Err = err.str();
  return result;
}

TToolResult RunTool(const std::string& args) {
  std::vector<std::string> words;
  std::istringstream split(args);
  for (std::string word; split >> word;) words.push_back(word);
  return RunTool(words);
}

TToolResult RunExecutable(const std::string& args) {
  const std::string command = "'" QUINTREL_SIM_PATH "' " + args + " 2>tool-stderr.txt";
  TToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Out.append(buffer, count);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  result.Err = ReadFile("tool-stderr.txt");
  std::remove("tool-stderr.txt");
  return result;
}

}  // namespace quintrel::testing
