// `quintrel-sim odds --lock ... --out ...`: the what-if odds of the core in
// every format, exact and simulated; and in every command that takes them,
// one line with exit status 1 for conditions that name nothing or cannot all
// hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "odds/condition_parse.h"
#include "odds/odds_csv.h"
#include "odds/odds_simulation.h"
#include "odds/whatif_odds.h"
#include "odds_fields.h"
#include "sim_test_support.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

// The sample field, with the decided slots of the odds tests when asked, in
// brackets.txt; returns the field as the tool reads it back.
TOddsField WriteField(bool decided) {
  // This returns a value, so it uses EXPECT_* rather than ASSERT_*, which gtest only allows in
  // functions returning void.
  testing::LoadSampleField();
  if (decided) testing::AddDecidedSlots();
  bool ok = false;
  SaveBracket("brackets", ok);
  EXPECT_TRUE(ok);
  LoadBracket(ok);
  EXPECT_TRUE(ok);
  return BuildOddsField();
}

// The arguments use both the separate and the --opt=value forms, mixed-case table names, and a #17
// field position, so each spelling is parsed.
const std::vector<std::string> kConditionArgs = {
    "--lock", "Sunset Coast=finalfour", "--out=Harbor City=FINALISTS", "--out", "#17=Last8"};

// The core gets the same three conditions, parsed against the field as the tool reads it.
std::vector<TCondition> CoreConditions(const TOddsField& field) {
  return {ParseCondition(field, TConditionKind::Lock, "Sunset Coast=finalfour"),
          ParseCondition(field, TConditionKind::Out, "Harbor City=FINALISTS"),
          ParseCondition(field, TConditionKind::Out, "#17=Last8")};
}

// head is taken by value, prefixed with the command and followed by the conditions.
std::vector<std::string> Args(std::vector<std::string> head) {
  head.insert(head.begin(), "odds");
  head.insert(head.end(), kConditionArgs.begin(), kConditionArgs.end());
  return head;
}

class OddsWhatIfCommandTest : public testing::TempFolderTest {};

TEST_F(OddsWhatIfCommandTest, ExactOddsInEveryFormatAreTheCoresUnderTheConditions) {
  const TOddsField field = WriteField(true);
  const TWhatIfOdds core = WhatIfOdds(field, CoreConditions(field));

  const auto result = RunTool(Args({"--format", "json"}));
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const json report = json::parse(result.Out);
  EXPECT_EQ(report["conditions"],
            json::parse(R"([{"team":"Sunset Coast","table":"FinalFour","kind":"lock"},
                            {"team":"Harbor City","table":"Finalists","kind":"out"},
                            {"team":"Coldwater","table":"Last8","kind":"out"}])"));
  // The comparison is exact, so the JSON must round-trip the core's doubles bit for bit.
  EXPECT_EQ(report["condition_chance"].get<double>(), core.ConditionChance);
  // An exact run reports no "counted" key.
  EXPECT_FALSE(report.contains("counted"));
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      const std::string table(TableName(kLevelTable[t + 1]));
      EXPECT_EQ(report["entrants"][e]["reach"][table].get<double>(), core.Odds.Reach[e][t]);
    }
  }

  // The CSV must be exactly the core's OddsCsv of the conditioned odds, under the record model.
  EXPECT_EQ(RunTool(Args({"--format", "csv"})).Out, OddsCsv(field, core.Odds, "record"));

  const std::string text = RunTool(Args({})).Out;
  char chance[16];
  // The chance is a percentage with two decimals, so 0.1234 prints as "12.34".
  std::snprintf(chance, sizeof chance, "%.2f", core.ConditionChance * 100);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "What if Sunset Coast reaches FinalFour, Harbor City goes out before Finalists and "
            "Coldwater goes out before Last8: this scenario has a " +
                std::string(chance) + "% chance");
}

TEST_F(OddsWhatIfCommandTest, SimulatedOddsCountOnlyTheTournamentsInWhichTheOutsHeld) {
  const TOddsField field = WriteField(true);
  const TWhatIfOdds core = WhatIfOdds(field, CoreConditions(field));
  TSimulationRequest request;
  request.Tournaments = 20000;
  request.State = 31;
  request.Threads = 1;
  // Counted below Tournaments shows that some simulated tournaments broke the outs and were left
  // out, so the test really exercises that path.
  const TSimulatedOdds simulated = SimulateOdds(core.Conditioned, request);
  ASSERT_LT(simulated.Counted, request.Tournaments);

  // Results with 1 and 3 threads must equal the core's one-thread run.
  for (const char* threads : {"1", "3"}) {
    const auto result = RunTool(
        Args({"--sims", "20000", "--state", "31", "--threads", threads, "--format", "json"}));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const json report = json::parse(result.Out);
    EXPECT_EQ(report["counted"].get<std::uint64_t>(), simulated.Counted);
    EXPECT_EQ(report["condition_chance"].get<double>(), core.ConditionChance);
    for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
      // Champion fractions must equal the core's exactly.
      EXPECT_EQ(report["entrants"][e]["reach"]["Champion"].get<double>(),
                simulated.Fraction(e, kOddsTables - 1));
    }
  }
  // Without conditions `counted` is all of them.
  const json plain = json::parse(
      RunTool(std::vector<std::string>{"odds", "--sims", "100", "--state", "1", "--format", "json"})
          .Out);
  EXPECT_EQ(plain["counted"], 100);
  // An unconditioned run still reports "conditions", as an empty array.
  EXPECT_EQ(plain["conditions"], json::array());
}

// Every command that takes --lock and --out refuses conditions that name
// nothing or cannot all hold alike: one line with its own prefix, status 1,
// nothing on standard output.
TEST_F(OddsWhatIfCommandTest, ConditionsThatNameNothingOrCannotHoldAreOneLineAndStatusOne) {
  WriteField(true);
  // The best pick is saved as best.csv so that pool has an entry to read.
  const auto best = RunTool(std::vector<std::string>{"pick", "--format", "csv"});
  ASSERT_EQ(best.ExitCode, 0) << best.Err;
  testing::WriteFile("best.csv", best.Out);
  // The messages begin with each command's own name. The same condition fault reads alike in odds,
  // pick, pool and picture apart from that prefix.
  const struct {
    std::vector<std::string> Args;
    const char* Err;
  } refusals[] = {
      {{"odds", "--lock", "Coldwater=last4"},
       "quintrel-sim odds: unknown table \"last4\"; the tables are last32, last16, last8, "
       "finalfour, finalists, champion\n"},
      {{"odds", "--lock=Coldwatr=champion"},
       "quintrel-sim odds: no team \"Coldwatr\" in the field; near matches: \"Coldwater\" "
       "(#17)\n"},
      {{"odds", "--out", "Coldwater"}, "quintrel-sim odds: \"Coldwater\" is not TEAM=TABLE\n"},
      {{"odds", "--lock", "Coldwater=Champion", "--lock", "#18=last32"},
       "quintrel-sim odds: Coldwater reaches Champion and Fairhaven reaches Last32 both need "
       "Last32 slot 9\n"},
      {{"odds", "--out", "Harbor City=Last32", "--sims", "10"},
       "quintrel-sim odds: Harbor City goes out before Last32 contradicts the bracket, which "
       "decides \"Harbor City\" into Last32 slot 1\n"},
      {{"pick", "--lock", "#65=champion"},
       "quintrel-sim pick: \"#65\" is no field position (a number from 1 to 64)\n"},
      {{"pick", "--pool-size", "2", "--lock", "#17=champion", "--lock", "#18=champion"},
       "quintrel-sim pick: Coldwater reaches Champion and Fairhaven reaches Champion both need "
       "Last32 slot 9\n"},
      {{"pool", "best.csv", "--out", "#3"}, "quintrel-sim pool: \"#3\" is not TEAM=TABLE\n"},
      {{"pool", "best.csv", "--lock", "#17=last8", "--out", "#17=last16"},
       "quintrel-sim pool: Coldwater reaches Last8 and Coldwater goes out before Last16 cannot "
       "both hold\n"},
      {{"picture", "--output", "x.svg", "--pick", "--lock", "Coldwatr=champion"},
       "quintrel-sim picture: no team \"Coldwatr\" in the field; near matches: \"Coldwater\" "
       "(#17)\n"},
  };
  // Every refusal is checked in full: status 1, the exact one-line stderr, and an empty standard
  // output.
  for (const auto& refusal : refusals) {
    const auto result = RunTool(refusal.Args);
    EXPECT_EQ(result.ExitCode, 1) << refusal.Err;
    EXPECT_EQ(result.Err, refusal.Err);
    EXPECT_EQ(result.Out, "");
  }
}

}  // namespace
}  // namespace quintrel
