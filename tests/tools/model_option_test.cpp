// --model on odds, pick, pool and picture: the figures of the core's model,
// exact and simulated, under conditions too; the outputs name the model; and
// each misuse or bad ratings file refused with one line.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/regions.h"
#include "model/game_model.h"
#include "model/rating_table.h"
#include "odds/condition_parse.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunTool;
using testing::TToolResult;
using testing::WriteFile;

// The season folder is a string literal built from the source directory. It joins the other
// literals at compile time, as in SEASON_2012 "/brackets.txt".
#define SEASON_2012 QUINTREL_SOURCE_DIR "/examples/seasons/2012"

// A real field (2012) in brackets.txt and its teams' margin ratings from the
// season's games in ratings.csv.
class ModelOptionTest : public testing::TempFolderTest {
 protected:
  // The tool itself writes ratings.csv from the season's games. The bracket is then loaded into
  // the in-memory tables, and field_ is built from what the tool will read.
  void SetUp() override {
    TempFolderTest::SetUp();
    WriteFile("brackets.txt", ReadFile(SEASON_2012 "/brackets.txt"));
    const TToolResult ratings = RunTool("ratings " SEASON_2012 "/games.csv --output ratings.csv");
    ASSERT_EQ(ratings.ExitCode, 0) << ratings.Err;
    bool ok = false;
    LoadBracket(ok);
    ASSERT_TRUE(ok);
    field_ = BuildOddsField();
  }

  // Model builds the core's counterpart of --model NAME. It dereferences ModelOfName unchecked, so
  // only known names may be passed. Ratings are read only for the rating model, and from the same
  // ratings.csv the tool gets.
  TGameModel Model(const std::string& name) const {
    TGameModel model;
    model.Kind = *ModelOfName(name);
    if (model.Kind == TModelKind::Rating) model.Ratings = ReadRatingFile("ratings.csv");
    return model;
  }

  // The fragment starts with a space so that it can follow any command. The rating model also gets
  // --ratings, since the tool refuses it alone (see the misuse cases).
  static std::string ModelArgs(const std::string& name) {
    return " --model " + name + (name == "rating" ? " --ratings ratings.csv" : "");
  }

  TOddsField field_;
};

// Odds table t is keyed by the name of kLevelTable[t + 1], so t = 0 is the second level and
// kLevelTable[0] has no odds table.
double Reach(const json& entrant, int table) {
  return entrant["reach"][std::string(TableName(kLevelTable[table + 1]))].get<double>();
}

TEST_F(ModelOptionTest, OddsAreTheCoresUnderEachModelAndNameIt) {
  // The core gets "Finalists" while the tool gets "finalists", so both spellings must give the
  // same condition.
  const std::vector<TCondition> lock = {
      ParseCondition(field_, TConditionKind::Lock, "Kentucky=Finalists")};
  // This gives six runs: three models, each with and without the lock.
  for (const std::string name : {"record", "seed", "rating"}) {
    for (const bool locked : {false, true}) {
      SCOPED_TRACE(name + (locked ? " locked" : ""));
      const TToolResult result = RunTool("odds --format json" + ModelArgs(name) +
                                         (locked ? " --lock Kentucky=finalists" : ""));
      ASSERT_EQ(result.ExitCode, 0) << result.Err;
      const json report = json::parse(result.Out);
      EXPECT_EQ(report["model"]["name"], name);
      const TWhatIfOdds core =
          ModelWhatIfOdds(field_, Model(name), locked ? lock : std::vector<TCondition>{});
      // The JSON must carry the chance of the condition and every reach to within a few ULPs of
      // the core's doubles.
      EXPECT_DOUBLE_EQ(report["condition_chance"].get<double>(), core.ConditionChance);
      ASSERT_EQ(report["entrants"].size(), core.Odds.Reach.size());
      for (std::size_t e = 0; e < core.Odds.Reach.size(); ++e) {
        for (int t = 0; t < kOddsTables; ++t) {
          EXPECT_DOUBLE_EQ(Reach(report["entrants"][e], t), core.Odds.Reach[e][t]);
        }
      }
    }
  }
  // The three models tell different stories of the same field.
  const TOdds odds[] = {ModelOdds(field_, Model("record")), ModelOdds(field_, Model("seed")),
                        ModelOdds(field_, Model("rating"))};
  // Each model is compared with the next one round the cycle: record with seed, seed with rating,
  // rating with record.
  for (int a = 0; a < 3; ++a) {
    const TOdds& other = odds[(a + 1) % 3];
    double largest = 0;
    for (std::size_t e = 0; e < other.Reach.size(); ++e) {
      // Index 2 is the third odds table. largest keeps the biggest gap over all entrants.
      largest = std::max(largest, std::abs(odds[a].Reach[e][2] - other.Reach[e][2]));
    }
    EXPECT_GT(largest, 0.02) << a;
  }
}

// One draw per game under a pairwise model, the counts within a few
// standard errors of the exact odds; under an out, too.
TEST_F(ModelOptionTest, SimulatedOddsUnderAPairwiseModelAgreeWithTheExactOnes) {
  // Each command runs twice, once with no condition and once with an out, so that simulation under
  // conditions is checked too.
  for (const std::string conditions : {"", " --out Kentucky=finalfour"}) {
    SCOPED_TRACE(conditions);
    const std::string args = "odds --format json" + ModelArgs("rating") + conditions;
    const TToolResult exact = RunTool(args);
    const TToolResult simulated = RunTool(args + " --sims 200000 --state 17");
    ASSERT_EQ(exact.ExitCode, 0) << exact.Err;
    ASSERT_EQ(simulated.ExitCode, 0) << simulated.Err;
    const json e = json::parse(exact.Out)["entrants"];
    const json s = json::parse(simulated.Out)["entrants"];
    ASSERT_EQ(e.size(), s.size());
    for (std::size_t i = 0; i < e.size(); ++i) {
      for (int t = 0; t < kOddsTables; ++t) {
        const double p = Reach(e[i], t);
        // This is the standard error of a simulated fraction over 200000 draws. For p = 0.5 it is
        // sqrt(0.25 / 200000) ≈ 0.00112, so the tolerance is about 0.0056. When p is 0 or 1 the
        // error is 0, and the 1e-12 leaves room only for rounding.
        const double error = std::sqrt(p * (1 - p) / 200000.0);
        EXPECT_NEAR(Reach(s[i], t), p, 5 * error + 1e-12) << i << " " << t;
      }
    }
  }
}

TEST_F(ModelOptionTest, PickPoolAndPictureNameTheModelTheyStandOn) {
  const TToolResult pick = RunTool("pick --format csv" + ModelArgs("seed"));
  ASSERT_EQ(pick.ExitCode, 0) << pick.Err;
  EXPECT_TRUE(
      pick.Out.starts_with("table,slot,team_name,team_region,team_rank,chance,points,model\n"));
  // Each CSV row ends with the model's name, here seed.
  EXPECT_NE(pick.Out.find(",seed\n"), std::string::npos);
  // seed.csv is kept as the entry that pool reads below.
  WriteFile("seed.csv", pick.Out);

  const TToolResult text = RunTool("pick" + ModelArgs("rating"));
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  // The text output names the model and the ratings file it was given.
  EXPECT_NE(text.Out.find("\nModel: rating (ratings.csv, s = 5.934)\n"), std::string::npos)
      << text.Out;

  const TToolResult search =
      RunTool("pick --format json --pool-size 5 --sims 2000 --state 3" + ModelArgs("rating"));
  ASSERT_EQ(search.ExitCode, 0) << search.Err;
  EXPECT_EQ(json::parse(search.Out)["model"]["name"], "rating");
  // With a pool size the pick search simulates, and the count it reports equals --sims.
  EXPECT_EQ(json::parse(search.Out)["pool"]["counted"], 2000);

  const TToolResult pool =
      RunTool("pool seed.csv --format csv --sims 3000 --state 2" + ModelArgs("seed"));
  ASSERT_EQ(pool.ExitCode, 0) << pool.Err;
  EXPECT_TRUE(pool.Out.ends_with(",seed\n")) << pool.Out;

  // --output - sends the picture to standard output, so the model line can be searched there.
  const TToolResult picture = RunTool("picture --output - --pick" + ModelArgs("seed"));
  ASSERT_EQ(picture.ExitCode, 0) << picture.Err;
  EXPECT_NE(picture.Out.find("model seed (k = 0.1786)"), std::string::npos);
}

TEST_F(ModelOptionTest, MisusesAndBadRatingsAreRefusedWithOneLineAndStatus1) {
  // short.csv holds a single rating, for Kentucky, and it must be refused with a message naming
  // the file.
  WriteFile("short.csv", "team_name,rating\nKentucky,20\n");
  const struct {
    const char* Args;
    const char* Says;
  } cases[] = {
      {"odds --model rating", "--model rating needs --ratings FILE"},
      {"odds --ratings ratings.csv", "--ratings is for --model rating"},
      {"pick --model seed --scale 3", "--scale is for --model rating"},
      {"odds --model rating --ratings ratings.csv --scale 0", "'0' is not a positive number"},
      {"odds --model rating --ratings ratings.csv --scale nan", "is not a positive number"},
      {"odds --model elo", "--model"},
      {"picture --output - --entry seed.csv --model seed", "cannot go with --entry"},
      {"odds --model rating --ratings short.csv", "short.csv"},
      {"pool seed.csv --model rating --ratings missing.csv", "missing.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    const TToolResult result = RunTool(c.Args);
    // Every case exits 1 with nothing on standard output. The stderr only has to contain the given
    // phrase.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
  }
}

}  // namespace
}  // namespace quintrel
