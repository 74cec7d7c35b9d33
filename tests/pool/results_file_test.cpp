#include "pool/results_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/tables.h"
#include "model/game_model.h"
#include "odds/exact_odds.h"
#include "odds/whatif_odds.h"
#include "odds_fields.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

std::string NameAt(const TOddsField& field, int entrant) {
  return Utf8OfBytes(NameOf(field.Entrants[entrant].Record));
}

// The message ParseResults raises, or "" when it reads the text.
std::string ErrorOf(const std::string& text, const TOddsField& field) {
  try {
    ParseResults(text, "games.csv", field);
  } catch (const TError& error) {
    EXPECT_EQ(error.Code(), kErrInvalidNumericInput);
    return error.Message();
  }
  return "";
}

void ExpectSameOdds(const TOdds& a, const TOdds& b, double tolerance) {
  ASSERT_EQ(a.Reach.size(), b.Reach.size());
  for (std::size_t e = 0; e < a.Reach.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      EXPECT_NEAR(a.Reach[e][t], b.Reach[e][t], tolerance) << "entrant " << e << " table " << t;
    }
  }
}

// On the sample field with decided slots: Last32 slot 1 holds team 1,
// Last32 slot 4 team 8, Last32 slot 10 a name of its own ("Wildcard Tech").
TEST(ResultsFile, EveryProblemNamesTheFileTheLineAndWhatIsWrong) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const auto n = [&](int position) { return "\"" + NameAt(field, position - 1) + "\""; };
  struct TCase {
    std::string Text;
    std::string Expected;  // the whole message, or its start when it ends in "("
  };
  const std::vector<TCase> cases = {
      {"Last32,2", "games.csv:1: expected table,slot,team_name"},
      {"Last33,1,#1", "games.csv:1: unknown table \"Last33\"; the tables are "},
      {"Last16,17,#1", "games.csv:1: slot \"17\" of Last16 is not a number from 1 to 16"},
      {"table,slot,team\n\nLast32,2,Nobody",
       "games.csv:3: unknown team \"Nobody\" for Last32 slot 2 ("},
      {"Last32,1,\"#1", "games.csv:1: "},
      // A team off the slot's path, by name and by position.
      {"Last32,2," + NameAt(field, 0), "games.csv:1: " + n(1) + " cannot reach Last32 slot 2 ("},
      {"Last32,2,#1", "games.csv:1: #1 (" + n(1) + ") cannot reach Last32 slot 2 ("},
      // Against a decided slot of the bracket file: the slot itself, and one
      // on the way.
      {"Last32,1,#2", "games.csv:1: Last32 slot 1 is decided for " + n(1) + " in the bracket file"},
      {"Last16,1,#2", "games.csv:1: #2 (" + n(2) +
                          ") cannot reach Last16 slot 1: Last32 slot 1 is decided for " + n(1) +
                          " in the bracket file"},
      {"Last8,1," + NameAt(field, 1), "games.csv:1: " + n(2) +
                                          " cannot reach Last8 slot 1: Last32 slot 1 is decided "
                                          "for " +
                                          n(1) + " in the bracket file"},
      // Two teams in one slot; a slot another result's path has taken, in
      // either order.
      {"Last32,2,#3\nLast32,2,#4",
       "games.csv:2: two teams in Last32 slot 2: " + n(3) + " on line 1 and " + n(4)},
      {"Last16,2,#5\nLast32,3,#6", "games.csv:2: " + n(6) +
                                       " into Last32 slot 3 contradicts line 1, " + n(5) +
                                       " into Last16 slot 2: both need Last32 slot 3"},
      {"Last32,3,#6\nChampion,1,#5", "games.csv:2: " + n(5) +
                                         " into Champion slot 1 contradicts line 1, " + n(6) +
                                         " into Last32 slot 3: both need Last32 slot 3"},
      {"Last8,2,#13\nFinalFour,1,#15", "games.csv:2: " + n(15) +
                                           " into FinalFour slot 1 contradicts line 1, " + n(13) +
                                           " into Last8 slot 2: both need Last16 slot 4"},
  };
  for (const TCase& c : cases) {
    const std::string message = ErrorOf(c.Text, field);
    if (c.Expected.back() == '(' || c.Expected.back() == ' ') {
      EXPECT_EQ(message.rfind(c.Expected, 0), 0u) << c.Text << " gave: " << message;
    } else {
      EXPECT_EQ(message, c.Expected) << c.Text;
    }
  }
}

TEST(ResultsFile, EachResultIsALockOfItsTeamAndAgreeingResultsAreFine) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const auto lock = [](int entrant, int level) {
    return TCondition{TConditionKind::Lock, entrant, level};
  };
  int wildcard = -1;
  for (std::size_t e = kOrigins; e < field.Entrants.size(); ++e) {
    if (NameAt(field, static_cast<int>(e)) == "Wildcard Tech") wildcard = static_cast<int>(e);
  }
  ASSERT_GE(wildcard, 0);
  struct TCase {
    std::string Text;
    std::vector<TCondition> Results;
    int Games;
  };
  const std::vector<TCase> cases = {
      {"", {}, 0},
      {"table,slot,team_name\n", {}, 0},
      // Implied results, the same line twice, a decided slot named for its
      // own team, field positions and names.
      {"Last16,2,#5\nLast32,3,#5\nLast32,3,#5\nLast32,1,#1",
       {lock(4, 2), lock(4, 1), lock(4, 1), lock(0, 1)},
       3},
      {"Champion,1," + NameAt(field, 40) + "\nLast16,5,Wildcard Tech",
       {lock(40, 6), lock(wildcard, 2)},
       8},
  };
  for (const TCase& c : cases) {
    const std::vector<TCondition> results = ParseResults(c.Text, "games.csv", field);
    EXPECT_EQ(results, c.Results) << c.Text;
    EXPECT_EQ(ResultGames(field, results), c.Games) << c.Text;
  }
}

TEST(ResultsFile, AResultImpliesEveryGameOnItsWayAndGivesAWinPerGameAsTheRunDoes) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  // Team 9 into Last16 slot 3: it won Last32 slot 5 too, and its rival there
  // is out.
  const std::vector<TCondition> last16 = ParseResults("Last16,3,#9", "games.csv", field);
  const TOdds odds = WhatIfOdds(field, last16).Odds;
  EXPECT_EQ(odds.Reach[8][0], 1.0);
  EXPECT_EQ(odds.Reach[8][1], 1.0);
  EXPECT_EQ(odds.Reach[9][0], 0.0);
  ExpectSameOdds(
      odds, WhatIfOdds(field, ParseResults("Last32,5,#9\nLast16,3,#9", "g.csv", field)).Odds, 0.0);

  // The same two games as decided slots of a bracket file, the record with
  // the wins it gained on the way, as a Run leaves them.
  TTeam won = Teams[9];
  won.Wins += 1;
  Last32[5] = won;
  won.Wins += 1;
  Last16[3] = won;
  ExpectSameOdds(odds, ExactOdds(BuildOddsField()), 1e-12);
}

TEST(ResultsFile, TheScenarioChanceIsThatOfTheWhatIfsGivenTheResults) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const std::vector<TCondition> results =
      ParseResults("Last16,2,#5\nLast32,7,#14\nLast8,8,#63", "games.csv", field);
  const std::vector<TCondition> what_ifs = {{TConditionKind::Lock, 0, 4},
                                            {TConditionKind::Out, 16, 3}};
  std::vector<TCondition> all = results;
  all.insert(all.end(), what_ifs.begin(), what_ifs.end());
  for (const TModelKind kind : {TModelKind::Record, TModelKind::Seed}) {
    TGameModel model;
    model.Kind = kind;
    const TWhatIfOdds together = ModelWhatIfOdds(field, model, all);
    const double results_chance = ModelWhatIfOdds(field, model, results).ConditionChance;
    ASSERT_GT(results_chance, 0.0);
    const TWhatIfOdds after = ModelOddsAfterResults(field, model, results, what_ifs);
    ExpectSameOdds(after.Odds, together.Odds, 0.0);
    EXPECT_NEAR(after.ConditionChance * results_chance, together.ConditionChance,
                1e-12 * together.ConditionChance);
    EXPECT_LT(after.ConditionChance, 1.0);
    EXPECT_EQ(ModelOddsAfterResults(field, model, results, {}).ConditionChance, 1.0);
  }
  // A what-if against a result is refused, naming both.
  try {
    ModelOddsAfterResults(field, TGameModel{}, results, {{{TConditionKind::Lock, 5, 2}}});
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::Condition);
    EXPECT_NE(error.Message().find("both need Last32 slot 3"), std::string::npos)
        << error.Message();
  }
}

TEST(ResultsFile, AFileThatCannotBeReadSaysSo) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  try {
    ReadResultsFile("/nonexistent/games.csv", field);
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Message(), "/nonexistent/games.csv: cannot read: No such file or directory");
  }
}

}  // namespace
}  // namespace quintrel
