// The bonus rules and forced picks: each bonus on a hand-worked game, and
// the best bracket of a field with seven games left against every one of
// its 128 brackets scored over every one of its 128 tournaments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/error.h"
#include "model/game_model.h"
#include "odds/whatif_odds.h"
#include "pool/best_bracket.h"
#include "pool/score_table.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

// Origin 0 (rank 12) beats origin 1 (rank 5) in Last32, and the reverse.
TEST(Bonus, EachRuleScoresAHandWorkedGame) {
  TOddsField field = testing::EightLeftField();
  field.Occupant[0][0].Rank = 12;
  field.Occupant[1][0].Rank = 12;
  field.Occupant[0][1].Rank = 5;
  field.Occupant[1][1].Rank = 5;
  struct TCase {
    TBonus Bonus;
    std::int64_t FavouriteLoses;  // rank 12 beats rank 5
    std::int64_t FavouriteWins;   // rank 5 beats rank 12
  };
  const TCase cases[] = {
      {TBonus::None, 10, 10},
      {TBonus::Rank, 22, 15},
      {TBonus::RankTimesRound, 120, 50},
      {TBonus::Upset, 17, 10},
  };
  for (const TCase& c : cases) {
    const TScoring scoring{{10, 20, 40, 80, 160, 320}, c.Bonus};
    EXPECT_EQ(PickPointsBeating(field, scoring, 1, 0, 1), c.FavouriteLoses) << ScoringText(scoring);
    EXPECT_EQ(PickPointsBeating(field, scoring, 1, 1, 0), c.FavouriteWins) << ScoringText(scoring);
  }
  // The tournament's bytes: origin 0 won Last32 slot 1, so the upset of 7.
  TPickBytes outcome{};
  for (int pick = 0; pick < 64; ++pick) outcome.Byte[pick] = testing::TopEntry().Origin[pick % 63];
  EXPECT_EQ(UpsetBonuses(RankGrid(field), outcome)[0], 7);
}

// The field with seven games left: per bracket (levels 4 to 6 from the bits
// of `choice`, the decided levels below as `base` has them) and per
// tournament alike.
TEntry TopChoice(const TEntry& base, int choice) {
  TEntry entry = base;
  for (int game = 0; game < 4; ++game) entry.At(4, game) = 16 * game + 8 * (choice >> game & 1);
  for (int game = 0; game < 2; ++game) {
    entry.At(5, game) = entry.At(4, 2 * game + (choice >> (4 + game) & 1));
  }
  entry.At(6, 0) = entry.At(5, choice >> 6 & 1);
  return entry;
}

// The chance of the tournament that plays out as `outcome` (its top seven
// games), under the record model.
double TournamentChance(const TOddsField& field, const TEntry& outcome) {
  double chance = 1;
  for (int level = 4; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const int a = outcome.At(level - 1, 2 * slot), b = outcome.At(level - 1, 2 * slot + 1);
      const double a_wins = GameChance(field, TGameModel{}, level, a, b);
      chance *= outcome.At(level, slot) == a ? a_wins : 1 - a_wins;
    }
  }
  return chance;
}

TPickBytes BytesOf(const TEntry& entry) {
  TPickBytes bytes;
  std::copy(entry.Origin.begin(), entry.Origin.end(), bytes.Byte);
  bytes.Byte[63] = kNoPick;
  return bytes;
}

struct TTopField {
  TOddsField Field;
  TConditionedField Conditioned;
  TSlotChances Chances;
  TSlotChances Gains;
  std::vector<TEntry> Brackets;  // all 128
  std::vector<double> Chance;    // per tournament (bracket index), given the outs
};

// Without conditions, or with origin 16 out before the final.
TTopField TopField(bool with_out) {
  TTopField top;
  top.Field = testing::EightLeftField();
  std::vector<TCondition> outs;
  if (with_out) outs.push_back({TConditionKind::Out, 16, 5});
  const TWhatIfOdds odds = WhatIfOdds(top.Field, outs);
  top.Conditioned = odds.Conditioned;
  top.Chances = SlotChances(top.Field, odds.Odds);
  top.Gains = UpsetGains(top.Conditioned, ModelPairChances(top.Field, TGameModel{}));
  const TEntry base = BestBracket(top.Field, ExpectedPoints(top.Field, top.Chances, {})).Entry;
  double total = 0;
  for (int choice = 0; choice < 128; ++choice) {
    top.Brackets.push_back(TopChoice(base, choice));
    const bool out_holds = !with_out || (top.Brackets.back().At(5, 0) != 16);
    top.Chance.push_back(out_holds ? TournamentChance(top.Field, top.Brackets.back()) : 0.0);
    total += top.Chance.back();
  }
  for (double& chance : top.Chance) chance /= total;
  return top;
}

// A bracket's expected score over the 128 tournaments less that of
// `reference`, which picks alike below the Final Four (where the tournaments
// stand for every way the games there went: those picks score alike).
double BruteScore(const TTopField& top, const TScoring& scoring, const TEntry& entry,
                  const TEntry& reference) {
  double sum = 0;
  for (std::size_t t = 0; t < top.Brackets.size(); ++t) {
    const TPickBytes outcome = BytesOf(top.Brackets[t]);
    sum += top.Chance[t] *
           static_cast<double>(ScoreEntrySlowly(top.Field, scoring, entry, outcome) -
                               ScoreEntrySlowly(top.Field, scoring, reference, outcome));
  }
  return sum;
}

const std::array<std::int64_t, kRounds> kPointSets[] = {
    {10, 20, 40, 80, 160, 320}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1000}};

// Every bracket's value is its exact expected score, and the dynamic
// program's bracket is the best of all 128, under every rule, with an out
// too (the upset bonus then needs each game's (winner, loser) chances given
// the out).
TEST(Bonus, TheBestBracketIsTheBestOfAllBracketsUnderEveryRule) {
  for (const bool with_out : {false, true}) {
    const TTopField top = TopField(with_out);
    for (const auto& points : kPointSets) {
      for (const TBonus bonus :
           {TBonus::None, TBonus::Rank, TBonus::RankTimesRound, TBonus::Upset}) {
        const TScoring scoring{points, bonus};
        SCOPED_TRACE(ScoringText(scoring) + (with_out ? " with the out" : ""));
        const TPickValues values = ExpectedPoints(top.Field, top.Chances, scoring, top.Gains);
        const TBestBracket best = BestBracket(top.Field, values);
        const TEntry reference = TopChoice(best.Entry, 0);
        double brute_best = -1e300;
        for (int choice = 0; choice < 128; ++choice) {
          const TEntry bracket = TopChoice(best.Entry, choice);
          const double brute = BruteScore(top, scoring, bracket, reference);
          ASSERT_NEAR(EntryValue(values, bracket) - EntryValue(values, reference), brute,
                      1e-9 * (1 + std::abs(brute)));
          brute_best = std::max(brute_best, brute);
        }
        EXPECT_NEAR(BruteScore(top, scoring, best.Entry, reference), brute_best,
                    1e-9 * (1 + std::abs(brute_best)));
      }
    }
  }
}

// With forced picks, the best bracket makes them and no bracket that makes
// them does better.
TEST(Bonus, ForcedPicksGiveTheBestBracketThatMakesThem) {
  const TTopField top = TopField(false);
  const std::vector<std::vector<TForcedPick>> forced_sets = {
      {{6, 8}}, {{4, 24}}, {{5, 40}, {4, 0}}, {{6, 56}, {4, 16}}, {{3, 0}}};
  for (const auto& forced : forced_sets) {
    for (const TBonus bonus : {TBonus::None, TBonus::Upset}) {
      const TScoring scoring{{10, 20, 40, 80, 160, 320}, bonus};
      const TPickValues values = ExpectedPoints(top.Field, top.Chances, scoring, top.Gains);
      CheckForcedPicks(top.Field, forced, [](std::size_t) { return std::string(); });
      const TBestBracket best = BestBracket(top.Field, values, forced);
      const auto makes = [&](const TEntry& entry) {
        for (const TForcedPick& pick : forced) {
          if (entry.At(pick.Level, PathSlot(pick.Level, pick.Origin)) != pick.Origin) return false;
        }
        return true;
      };
      ASSERT_TRUE(makes(best.Entry));
      ASSERT_FALSE(CheckEntry(top.Field, best.Entry));
      double brute_best = -1e300;
      for (int choice = 0; choice < 128; ++choice) {
        const TEntry bracket = TopChoice(best.Entry, choice);
        if (makes(bracket)) brute_best = std::max(brute_best, EntryValue(values, bracket));
      }
      EXPECT_NEAR(best.Value, brute_best, 1e-9 * brute_best);
      EXPECT_LE(best.Value, BestBracket(top.Field, values).Value + 1e-9);
    }
  }
}

TEST(Bonus, ForcedPicksThatCannotAllHoldAreRefused) {
  const TOddsField field = testing::EightLeftField();
  const std::vector<std::vector<TForcedPick>> refused = {
      {{4, 0}, {4, 8}},   // two teams in one Final Four slot
      {{6, 0}, {4, 8}},   // the champion's way through that slot
      {{3, 1}},           // a Last8 slot the field decides for origin 0
      {{5, 8}, {2, 9}}};  // below a decided slot
  for (const auto& forced : refused) {
    try {
      CheckForcedPicks(field, forced, [](std::size_t i) { return "pick " + std::to_string(i); });
      ADD_FAILURE() << "accepted " << forced.size() << " picks from level " << forced[0].Level;
    } catch (const TError& error) {
      EXPECT_EQ(error.Code(), kErrBadCondition);
    }
  }
}

// With a weight of 1 the expectation over games is the slot chances, under
// a lock and an out on the sample field.
TEST(Bonus, GamesWeightedByOneGiveTheSlotChances) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const std::vector<TCondition> conditions = {{TConditionKind::Lock, 40, 2},
                                              {TConditionKind::Out, 3, 3}};
  const TWhatIfOdds odds = WhatIfOdds(field, conditions);
  const TSlotChances chances = SlotChances(odds.Conditioned.Field, odds.Odds);
  const TSlotHeld ones = ExpectedOverGames(odds.Conditioned, ModelPairChances(field, TGameModel{}),
                                           [](int, int, int) { return 1.0; });
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      EXPECT_NEAR(ones[level][origin], chances[level][origin], 1e-12)
          << "level " << level << " origin " << origin;
    }
  }
}

}  // namespace
}  // namespace quintrel
