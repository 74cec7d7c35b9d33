#include "odds/pairwise_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "odds/condition_parse.h"
#include "odds/whatif_odds.h"
#include "odds_fields.h"
#include "pool/best_bracket.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

// Chances of no model at all: any pair, any chance in (0, 1).
TPairChances ArbitraryChances() {
  TPairChances chances;
  std::uint32_t state = 12345;
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = a + 1; b < kOrigins; ++b) {
      state = state * 1664525u + 1013904223u;
      chances.Win[a][b] = 0.02 + 0.96 * (state >> 8) / 16777216.0;
      chances.Win[b][a] = 1 - chances.Win[a][b];
    }
  }
  return chances;
}

using THolders = std::array<std::array<int, kOrigins>, kLevels>;  // by level and slot

// Every outcome of the games still to play, with its probability, each
// entrant credited for every slot it holds as ExactOdds credits it; with
// `given`, only the outcomes it accepts, the odds divided by their chance
// (returned in `given_chance`).
TOdds BruteForce(const TOddsField& field, const TPairChances& chances,
                 const std::function<bool(const THolders&)>& given = {},
                 double* given_chance = nullptr) {
  std::vector<TRunGame> games;
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (!field.IsDecided(level, slot)) games.push_back({level, slot});
    }
  }
  THolders holder{};
  for (int origin = 0; origin < kOrigins; ++origin) holder[0][origin] = origin;
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) holder[level][slot] = field.DecidedOrigin[level][slot];
    }
  }
  TOdds odds;
  odds.Reach.assign(field.Entrants.size(), TReach{});
  std::function<void(std::size_t, double)> play = [&](std::size_t g, double chance) {
    if (g == games.size()) {
      if (given && !given(holder)) return;
      if (given_chance != nullptr) *given_chance += chance;
      for (int level = 1; level < kLevels; ++level) {
        for (int slot = 0; slot < LevelSlots(level); ++slot) {
          odds.Reach[field.EntrantOf[level][holder[level][slot]]][level - 1] += chance;
        }
      }
      return;
    }
    const auto [level, slot] = games[g];
    const int a = holder[level - 1][2 * slot];
    const int b = holder[level - 1][2 * slot + 1];
    for (const int winner : {a, b}) {
      holder[level][slot] = winner;
      play(g + 1, chance * chances.Win[winner][winner == a ? b : a]);
    }
  };
  if (given_chance != nullptr) *given_chance = 0;
  play(0, 1.0);
  if (given_chance != nullptr) {
    for (TReach& reach : odds.Reach) {
      for (double& p : reach) p /= *given_chance;
    }
  }
  return odds;
}

// The sample field with most of the bracket decided: every slot of Last32,
// Last16 and Last8 over the first 48 teams by its first feeder (Last8 slot 5
// by a record of its own), and under Last8 slots 7 and 8, Last32 slot 29 and
// Last16 slot 15 (a record of its own); 19 games are left to play.
void DecideMostOfTheBracket() {
  testing::LoadSampleField();
  for (int level = 1; level <= kLastDecidableLevel; ++level) {
    for (int slot = 0; slot < LevelSlots(level) * 3 / 4; ++slot) {
      TTeam& record = TableRecords(kLevelTable[level])[slot];
      record = Teams[FirstOrigin(level, slot) + 1];
      record.Wins += level;
    }
  }
  Last8[5] = testing::MakeTeam("Upstart State", 12, 24, 9);
  Last32[29] = Teams[57];
  Last32[29].Wins += 1;
  Last16[15] = testing::MakeTeam("Wildcard Tech", 11, 25, 8);
}

TEST(PairwiseOdds, AgreeWithEveryOutcomeEnumeratedOnAFieldWithDecidedSlots) {
  DecideMostOfTheBracket();
  const TOddsField field = BuildOddsField();
  const TPairChances chances = ArbitraryChances();
  const TOdds exact = ExactOddsPairwise(field, chances);
  const TOdds brute = BruteForce(field, chances);
  ASSERT_EQ(exact.Reach.size(), brute.Reach.size());
  ASSERT_EQ(exact.Reach.size(), 66u);  // two records of their own
  for (std::size_t e = 0; e < exact.Reach.size(); ++e) {
    for (int table = 0; table < kOddsTables; ++table) {
      EXPECT_NEAR(exact.Reach[e][table], brute.Reach[e][table], 1e-13) << e << " " << table;
    }
  }
  // The best bracket takes the pairwise odds as it takes ExactOdds'.
  const TSlotChances slots = SlotChances(field, exact);
  const TBestBracket best = BestBracket(field, ExpectedPoints(field, slots, TScoring{}));
  EXPECT_EQ(best.Entry.At(3, 4), field.DecidedOrigin[3][4]);
}

// The what-if passes under a pairwise model on a field with decided slots: a
// lock decides the slots on its way (the games it stops are not played, the
// others as they are), an out keeps only the outcomes in which it holds; the
// scenario's chance is that of every condition in the field as it is.
TEST(PairwiseOdds, WhatIfOddsAgreeWithTheOutcomesInWhichTheConditionsHold) {
  DecideMostOfTheBracket();
  const TOddsField field = BuildOddsField();
  const TPairChances chances = ArbitraryChances();
  const struct {
    const char* What;
    std::vector<TCondition> Conditions;
  } cases[] = {
      {"none", {}},
      {"a lock", {ParseCondition(field, TConditionKind::Lock, "#49=Last16")}},
      {"an out", {ParseCondition(field, TConditionKind::Out, "#53=Last8")}},
      {"a lock and two outs",
       {ParseCondition(field, TConditionKind::Lock, "#61=Last16"),
        ParseCondition(field, TConditionKind::Out, "#53=Last8"),
        ParseCondition(field, TConditionKind::Out, "#49=Champion")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const auto holding = [&](bool with_locks) {
      return [&field, &c, with_locks](const THolders& holder) {
        for (const TCondition& condition : c.Conditions) {
          const bool lock = condition.Kind == TConditionKind::Lock;
          if (lock && !with_locks) continue;
          const int origin = EntrantStart(field, condition.Entrant).Origin;
          const bool there = holder[condition.Level][PathSlot(condition.Level, origin)] == origin;
          if (there != lock) return false;
        }
        return true;
      };
    };
    double scenario = 0, outs = 0;
    BruteForce(field, chances, holding(true), &scenario);
    const TOdds brute =
        BruteForce(ApplyConditions(field, c.Conditions).Field, chances, holding(false), &outs);
    const TWhatIfOdds what_if = WhatIfOdds(field, c.Conditions, chances);
    EXPECT_NEAR(what_if.ConditionChance, scenario, 1e-13);
    ASSERT_EQ(what_if.Odds.Reach.size(), brute.Reach.size());
    for (std::size_t e = 0; e < brute.Reach.size(); ++e) {
      for (int table = 0; table < kOddsTables; ++table) {
        EXPECT_NEAR(what_if.Odds.Reach[e][table], brute.Reach[e][table], 1e-12)
            << e << " " << table;
      }
    }
  }
}

TEST(PairwiseOdds, EqualChancesGiveEveryTeamTwoToTheMinusRound) {
  testing::LoadSampleField();
  TPairChances even;
  for (auto& row : even.Win) row.fill(0.5);
  const TOdds odds = ExactOddsPairwise(BuildOddsField(), even);
  for (const TReach& reach : odds.Reach) {
    for (int r = 1; r <= kOddsTables; ++r) EXPECT_EQ(reach[r - 1], std::ldexp(1.0, -r));
  }
}

}  // namespace
}  // namespace quintrel
