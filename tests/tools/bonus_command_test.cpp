// The bonus rules and forced picks through `quintrel-sim pick` and `pool`,
// run in-process on the sample field, against the core.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/exact_odds.h"
#include "odds_fields.h"
#include "pool/best_bracket.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::RunTool;

// Each test starts from the sample field saved as brackets.txt and compares the tool's reports
// with the core's results for that same field.
class BonusCommandTest : public testing::TempFolderTest {
 protected:
  // The sample field as brackets.txt, nothing decided.
  void SetUp() override {
    // The base SetUp runs first, so the field is loaded into zeroed tables and saved inside the
    // test's own folder.
    testing::TempFolderTest::SetUp();
    testing::LoadSampleField();
    bool ok = false;
    // SaveBracket reports success through ok. The ASSERT below ends SetUp if the save failed.
    SaveBracket("brackets", ok);
    ASSERT_TRUE(ok);
    field_ = BuildOddsField();
    // The slot chances come from exact odds and are computed once for all of a test's cases.
    chances_ = SlotChances(field_, ExactOdds(field_));
  }

  TPickValues Values(const TScoring& scoring) const {
    // The upset gains come from the default game model with an empty second member, so no slot is
    // treated as decided.
    return ExpectedPoints(field_, chances_, scoring,
                          ModelUpsetGains({field_, {}}, TGameModel{}, scoring));
  }

  TOddsField field_;
  TSlotChances chances_{};
};

TEST_F(BonusCommandTest, EachBonusIsTheCoresBestBracketAndIsNamed) {
  struct TCase {
    std::string Arguments;
    TBonus Bonus;
    json Name;
    std::string Text;
  };
  const std::vector<TCase> cases = {
      {"", TBonus::None, nullptr, "scoring 10,20,40,80,160,320:"},
      {"--rank-bonus", TBonus::Rank, "rank", "scoring 10,20,40,80,160,320 + rank:"},
      {"--bonus rank", TBonus::Rank, "rank", "scoring 10,20,40,80,160,320 + rank:"},
      {"--bonus rank-times-round", TBonus::RankTimesRound, "rank-times-round",
       "scoring 10,20,40,80,160,320 times rank:"},
      {"--bonus upset", TBonus::Upset, "upset", "scoring 10,20,40,80,160,320 + upset:"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments);
    // The core's best bracket for the same scoring is the reference for each command line.
    const TBestBracket best =
        BestBracket(field_, Values(TScoring{{10, 20, 40, 80, 160, 320}, c.Bonus}));
    const auto run = RunTool("pick --format json " + c.Arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const json report = json::parse(run.Out);
    EXPECT_EQ(report["scoring"]["bonus"], c.Name);
    // rank_bonus is true only for the rank bonus, whichever of its two spellings is used.
    EXPECT_EQ(report["scoring"]["rank_bonus"], c.Bonus == TBonus::Rank);
    EXPECT_DOUBLE_EQ(report["expected_score"].get<double>(), best.Value);
    // Pick 62 is the last one, the champion, so its rank must be that of the team the core places
    // at round 6, index 0.
    EXPECT_EQ(report["picks"][62]["team_rank"], field_.Occupant[6][best.Entry.At(6, 0)].Rank);
    // The text report must name the scoring the same way the JSON does.
    EXPECT_NE(RunTool("pick " + c.Arguments).Out.find(c.Text), std::string::npos);
  }
}

// Without exact scoring for the upset bonus the pool is simulated, and says
// why; rank times round is scored exactly.
TEST_F(BonusCommandTest, ThePoolNamesTheBonusAndSimulatesTheUpsetBonus) {
  // a.csv holds the plain best picks and b.csv the upset-bonus picks, so the pool has two
  // different entries.
  testing::WriteFile("a.csv", RunTool("pick --format csv").Out);
  testing::WriteFile("b.csv", RunTool("pick --bonus upset --format csv").Out);
  const json upset = json::parse(
      RunTool("pool a.csv b.csv --bonus upset --sims 2000 --state 3 --format json").Out);
  EXPECT_EQ(upset["scoring"]["bonus"], "upset");
  // The report must give the upset bonus as its reason for simulating.
  EXPECT_NE(upset["simulated_because"].get<std::string>().find("upset bonus"), std::string::npos);
  const json times = json::parse(
      RunTool("pool a.csv b.csv --bonus rank-times-round --exact-limit 63 --sims 2000 --format "
              "json")
          .Out);
  // Only the bonus name is checked for rank times round.
  EXPECT_EQ(times["scoring"]["bonus"], "rank-times-round");
}

TEST_F(BonusCommandTest, ForcedPicksGiveTheBestBracketUnderThemAndWhatTheyGiveUp) {
  const TPickValues values = Values(TScoring{});
  const int champion = 20;  // field position 21
  // {6, champion} forces the champion. {2, 0} forces position 1 into Last16, matching --force
  // #1=last16 below.
  const std::vector<TForcedPick> forced = {{6, champion}, {2, 0}};
  const TBestBracket best = BestBracket(field_, values, forced);
  const json report =
      json::parse(RunTool("pick --force #21=champion --force #1=last16 --format json").Out);
  EXPECT_DOUBLE_EQ(report["expected_score"].get<double>(), best.Value);
  // What is given up is the unconstrained best value minus the best value under the forced picks.
  EXPECT_DOUBLE_EQ(report["given_up"]["expected_score"].get<double>(),
                   BestBracket(field_, values).Value - best.Value);
  // Without --pool-size there is no win chance to compare, so only expected score is given up.
  EXPECT_FALSE(report["given_up"].contains("win_chance"));
  EXPECT_EQ(report["forced"].size(), 2u);

  const json pool = json::parse(
      RunTool("pick --force #21=champion --pool-size 5 --sims 2000 --state 2 --format json").Out);
  EXPECT_GE(pool["given_up"]["win_chance"].get<double>(), 0.0);
  // Forcing picks cannot raise the expected score, so what is given up is at least zero, allowing
  // for rounding.
  EXPECT_GE(pool["given_up"]["expected_score"].get<double>(), -1e-9);
  EXPECT_EQ(pool["picks"][62]["team_rank"], field_.Occupant[6][champion].Rank);
  // Without forced picks the reports stay as they were.
  EXPECT_FALSE(json::parse(RunTool("pick --format json").Out).contains("given_up"));
}

TEST_F(BonusCommandTest, MisusedBonusesAndForcedPicksExitWith1) {
  // This decides Last32 slot 1 for Entrants[1], so the forced picks on #1 below run into a decided
  // slot.
  testing::WriteFile("results.csv", "table,slot,team_name\nLast32,1," +
                                        std::string(NameOf(field_.Entrants[1].Record)) + "\n");
  const std::pair<std::string, std::string> misuses[] = {
      {"pick --bonus rank --rank-bonus", "cannot be used together"},
      {"pick --bonus seed", "--bonus"},
      {"pick --force #1=last8 --force #3=last16", "two teams forced into one slot"},
      {"pick --force #1=champion --force #40=finalists --force #33=champion",
       "two teams forced into one slot: --force #1=champion, --force #33=champion"},
      {"pick --results results.csv --force #1=last16", "against a decided slot"},
      {"pick --lock #2=last32 --force #1=last32", "against a decided slot"},
  };
  for (const auto& [misuse, message] : misuses) {
    const auto run = RunTool(misuse);
    EXPECT_EQ(run.ExitCode, 1) << misuse;
    // Every misuse is refused before any report is written.
    EXPECT_TRUE(run.Out.empty()) << misuse;
    EXPECT_NE(run.Err.find(message), std::string::npos) << misuse << ": " << run.Err;
  }
}

}  // namespace
}  // namespace quintrel
