// `--results FILE` on odds, pick, pool and picture: the games played so far
// decide their slots as the equivalent locks do, combine with --lock and
// --out, are listed with the conditions, and a file with a mistake ends the
// command with its file and line named and status 1.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/condition_parse.h"
#include "odds_fields.h"
#include "pool/results_file.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

// The fixture holds, in highest, the table that each first-round winner reached in results.csv.
// This map later becomes the --lock arguments that should give the same odds as --results.
class ResultsOptionTest : public testing::TempFolderTest {
 protected:
  // The sample field in brackets.txt, and in results.csv the first three
  // rounds (56 games, through the last eight) of the Run from state 7; returns
  // the field as the tool reads it.
  TOddsField WriteFieldAndResults() {
    // Each team's highest table: the locks that say the same.
    for (const testing::TPlayedWinner& won :
         testing::WriteSampleResults({"Last32", "Last16", "Last8"})) {
      // The map is keyed by name, so a team that wins several rounds keeps a single entry. The
      // first test asserts 32 entries.
      highest[won.Name] = won.Table;
    }
    // LoadBracket fills the global tables from brackets.txt, so BuildOddsField sees the field that
    // the tool will read. EXPECT is used instead of ASSERT because this function returns a value.
    bool ok = false;
    LoadBracket(ok);
    EXPECT_TRUE(ok);
    return BuildOddsField();
  }

  // Builds alternating "--lock" and "team=table" arguments in the map's name order, one pair per
  // team.
  std::vector<std::string> EquivalentLocks() const {
    std::vector<std::string> args;
    for (const auto& [team, table] : highest) {
      args.push_back("--lock");
      args.push_back(team + "=" + table);
    }
    return args;
  }

  std::map<std::string, std::string> highest;
};

// Takes args by value so it can append --format json without touching the caller's vector. A
// nonzero exit is recorded as a failure, but parsing still runs and throws if stdout is not JSON.
json Json(std::vector<std::string> args) {
  args.push_back("--format");
  args.push_back("json");
  const auto result = RunTool(args);
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  return json::parse(result.Out);
}

// Results and the equivalent locks must give identical entrant odds under both models. They differ
// only in the scenario chance: results are facts with chance 1, while locks are what-ifs that are
// very unlikely together. The 56 conditions are the 32, 16 and 8 games of the first three rounds.
TEST_F(ResultsOptionTest, ResultsThroughTheLastEightGiveTheOddsOfTheEquivalentLocks) {
  WriteFieldAndResults();
  ASSERT_EQ(highest.size(), 32u);  // the 32 winners of the first round
  for (const char* model : {"record", "seed"}) {
    const json results = Json({"odds", "--model", model, "--results", "results.csv"});
    std::vector<std::string> lock_args = {"odds", "--model", model};
    for (const std::string& arg : EquivalentLocks()) lock_args.push_back(arg);
    const json locks = Json(lock_args);
    EXPECT_EQ(results["entrants"], locks["entrants"]) << model;
    // The results happened: no what-if is left, whose chance is 1.
    EXPECT_EQ(results["condition_chance"], 1.0);
    EXPECT_LT(locks["condition_chance"].get<double>(), 1e-6);
    ASSERT_EQ(results["conditions"].size(), 56u);
    EXPECT_EQ(results["conditions"][0]["kind"], "result");
    const std::string text =
        RunTool(std::vector<std::string>{"odds", "--model", model, "--results", "results.csv"}).Out;
    EXPECT_EQ(text.substr(0, text.find('\n')), "After the 56 games in results.csv");
  }
}

// The tool's odds are compared exactly against ModelOddsAfterResults run in-process. The command
// line gives --out before --lock, but the report lists the 56 results first, then the lock at
// index 56, then the out at 57.
TEST_F(ResultsOptionTest, ResultsCombineWithLocksAndOutsTheChanceGivenTheResults) {
  const TOddsField field = WriteFieldAndResults();
  const std::vector<TCondition> results = ReadResultsFile("results.csv", field);
  const std::vector<TCondition> what_ifs = {
      ParseCondition(field, TConditionKind::Lock, "Sandhill=finalists"),
      ParseCondition(field, TConditionKind::Out, "Harbor City=champion")};
  for (const char* model : {"record", "seed"}) {
    TGameModel core_model;
    core_model.Kind = *ModelOfName(model);
    const TWhatIfOdds core = ModelOddsAfterResults(field, core_model, results, what_ifs);
    const json report = Json({"odds", "--model", model, "--out", "Harbor City=champion",
                              "--results", "results.csv", "--lock", "Sandhill=finalists"});
    EXPECT_EQ(report["condition_chance"].get<double>(), core.ConditionChance);
    const json& conditions = report["conditions"];
    ASSERT_EQ(conditions.size(), 58u);
    EXPECT_EQ(conditions[0], json::parse(R"({"team":"Harbor City","table":"Last32",
                                             "kind":"result"})"));
    EXPECT_EQ(conditions[56], json::parse(R"({"team":"Sandhill","table":"Finalists",
                                              "kind":"lock"})"));
    EXPECT_EQ(conditions[57]["kind"], "out");
    for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
      // Index kOddsTables - 1 of Reach is the Champion column, the same one the report names
      // "Champion".
      EXPECT_EQ(report["entrants"][e]["reach"]["Champion"].get<double>(),
                core.Odds.Reach[e][kOddsTables - 1]);
    }
  }
  // The text run below passes no --model, so the expected chance comes from a default-constructed
  // TGameModel. It is formatted as a percentage to two decimals, like the headline.
  char chance[16];
  std::snprintf(
      chance, sizeof chance, "%.2f",
      ModelOddsAfterResults(field, TGameModel{}, results, what_ifs).ConditionChance * 100);
  const std::string text =
      RunTool(std::vector<std::string>{"odds", "--results", "results.csv", "--lock",
                                       "Sandhill=finalists", "--out", "Harbor City=champion"})
          .Out;
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "After the 56 games in results.csv, what if Sandhill reaches Finalists and Harbor "
            "City goes out before Champion: this scenario has a " +
                std::string(chance) + "% chance");
}

// Every command accepts --results. The pick made after the results must hold each played winner in
// the slot the result gives it.
TEST_F(ResultsOptionTest, EveryCommandTakesResults) {
  WriteFieldAndResults();
  const auto best = RunTool(std::vector<std::string>{"pick", "--format", "csv"});
  ASSERT_EQ(best.ExitCode, 0) << best.Err;
  testing::WriteFile("best.csv", best.Out);

  // The best bracket after the results holds them in their slots.
  const auto after =
      RunTool(std::vector<std::string>{"pick", "--results", "results.csv", "--format", "csv"});
  ASSERT_EQ(after.ExitCode, 0) << after.Err;
  // Each pick row is keyed by its first two fields (table and slot) and maps to the third field
  // (the team). The header row is also inserted but never looked up.
  std::map<std::string, std::string> picked;  // "Last16,3" -> team
  std::istringstream lines(after.Out);
  for (std::string line; std::getline(lines, line);) {
    // second is the position of the second comma, so substr(0, second) is "table,slot". third ends
    // the team field.
    const std::size_t second = line.find(',', line.find(',') + 1);
    const std::size_t third = line.find(',', second + 1);
    picked[line.substr(0, second)] = line.substr(second + 1, third - second - 1);
  }
  std::ifstream results("results.csv");
  std::string line;
  std::getline(results, line);  // the header
  int checked = 0;
  while (std::getline(results, line)) {
    const std::size_t second = line.find(',', line.find(',') + 1);
    // A results.csv row is table, slot, then the quoted team name as the last field. The quotes
    // are stripped here, and the pick CSV may write the name with or without quotes, so both forms
    // are accepted.
    std::string team = line.substr(second + 1);
    team = team.substr(1, team.size() - 2);  // quoted
    const std::string written = picked[line.substr(0, second)];
    EXPECT_TRUE(written == team || written == "\"" + team + "\"") << line << ": " << written;
    ++checked;
  }
  EXPECT_EQ(checked, 56);

  // Each command run with --results must announce the results. Picture writes its announcement
  // into the SVG named after --output, which is why args[2] is read for it.
  const struct {
    std::vector<std::string> Args;
    std::string Shows;  // on standard output, or in the picture's file
  } commands[] = {
      {{"odds", "--sims", "2000", "--state", "3"}, "After the 56 games in results.csv\n"},
      {{"pick"}, "After the 56 games in results.csv\n"},
      {{"pick", "--pool-size", "3", "--sims", "300", "--state", "3", "--lock", "#17=finalfour"},
       "After the 56 games in results.csv, what if Coldwater reaches FinalFour"},
      {{"pool", "best.csv", "--sims", "2000", "--state", "3"},
       "After the 56 games in results.csv\n"},
      {{"picture", "--output", "field.svg"}, "after the 56 games in results.csv"},
      {{"picture", "--output", "pick.svg", "--pick", "--model", "seed"},
       "after the 56 games in results.csv"},
  };
  for (const auto& command : commands) {
    std::vector<std::string> args = command.Args;
    args.push_back("--results");
    args.push_back("results.csv");
    const auto result = RunTool(args);
    ASSERT_EQ(result.ExitCode, 0) << args[0] << ": " << result.Err;
    const std::string shown = args[0] == "picture" ? testing::ReadFile(args[2]) : result.Out;
    EXPECT_NE(shown.find(command.Shows), std::string::npos) << args[0] << ": " << shown;
  }
}

TEST_F(ResultsOptionTest, AResultsFileWithAMistakeEndsEveryCommandWithItsLine) {
  WriteFieldAndResults();
  testing::WriteFile("best.csv", RunTool(std::vector<std::string>{"pick", "--format", "csv"}).Out);
  testing::WriteFile("bad.csv", "Last32,2,Pine Hollow Tech\nLast16,1,Harbor City\nLast32,2,#3\n");
  const std::string problem =
      "bad.csv:3: two teams in Last32 slot 2: \"Pine Hollow Tech\" on line 1 and \"Cedar Ridge\"\n";
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } refusals[] = {
      {{"odds", "--results", "bad.csv"}, "quintrel-sim odds: " + problem},
      {{"pick", "--results", "bad.csv"}, "quintrel-sim pick: " + problem},
      {{"pool", "best.csv", "--results", "bad.csv"}, "quintrel-sim pool: " + problem},
      {{"picture", "--output", "x.svg", "--results", "bad.csv"},
       "quintrel-sim picture: " + problem},
      {{"odds", "--results", "missing.csv"},
       "quintrel-sim odds: missing.csv: cannot read: No such file or directory\n"},
      {{"odds", "--results", "results.csv", "--lock", "Cedar Ridge=last16"},
       "quintrel-sim odds: Pine Hollow Tech reaches Last32 and Cedar Ridge reaches Last16 both "
       "need Last32 slot 2\n"},
      {{"picture", "--output", "x.svg", "--state", "3", "--results", "results.csv"},
       "quintrel-sim picture: --results cannot go with --state\n"},
  };
  for (const auto& refusal : refusals) {
    const auto result = RunTool(refusal.Args);
    EXPECT_EQ(result.ExitCode, 1) << refusal.Err;
    // Only the first line of Err is compared, including its newline.
    EXPECT_EQ(result.Err.substr(0, result.Err.find('\n') + 1), refusal.Err);
    EXPECT_EQ(result.Out, "");
  }
}

}  // namespace
}  // namespace quintrel
