/*
 * Runs quintrel-sim for the tool tests in two ways: RunSimTool in this process with its output
 * captured in string streams, or the built program through popen with stderr sent to a temporary
 * file. WriteSampleResults builds on the in-process run: it saves the sample field, plays a JSON
 * Run and writes the chosen winners as results.csv in the current folder.
 */
#include "tool_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "odds_fields.h"
#include "sim_tool.h"
#include "storage/bracket_file.h"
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
  // Splitting on whitespace turns "run --state 7" into three words; quotes are not understood.
  for (std::string word; split >> word;) words.push_back(word);
  return RunTool(words);
}

TToolResult RunExecutable(const std::string& args) {
  // popen reads only standard output, so stderr goes to a file; the single quotes keep a path with
  // spaces as one word.
  const std::string command = "'" QUINTREL_SIM_PATH "' " + args + " 2>tool-stderr.txt";
  TToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // If popen fails, ExitCode stays -1 and both texts stay empty.
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Out.append(buffer, count);
  const int status = pclose(pipe);
  // A program killed by a signal leaves ExitCode at -1.
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  result.Err = ReadFile("tool-stderr.txt");
  std::remove("tool-stderr.txt");
  return result;
}

std::vector<TPlayedWinner> WriteSampleResults(const std::vector<std::string>& tables) {
  LoadSampleField();
  bool ok = false;
  SaveBracket("brackets", ok);
  EXPECT_TRUE(ok);
  const TToolResult run =
      RunTool(std::vector<std::string>{"run", "--state", "7", "--format", "json"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // Returning early keeps json::parse away from output of a failed run.
  if (!ok || run.ExitCode != 0) return {};
  std::vector<TPlayedWinner> winners;
  std::string csv = "table,slot,team_name\n";
  const nlohmann::json played = nlohmann::json::parse(run.Out);
  for (const nlohmann::json& shown : played["shown"]) {
    const std::string table = shown["table"];
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) continue;
    const TPlayedWinner& won =
        winners.emplace_back(table, shown["slot"].get<int>(), shown["name"].get<std::string>());
    // The name is quoted so that a comma in it stays inside one CSV field.
    csv += won.Table + "," + std::to_string(won.Slot) + ",\"" + won.Name + "\"\n";
  }
  WriteFile("results.csv", csv);
  return winners;
}

}  // namespace quintrel::testing
