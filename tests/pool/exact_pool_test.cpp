#include "pool/exact_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/instruction_set.h"
#include "model/game_model.h"
#include "odds/whatif_odds.h"
#include "odds_fields.h"
#include "pool/exact_sweep.h"
#include "pool/opponents.h"
#include "pool/score_table.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

// The sample field after a tournament of the model was played up to `level`:
// its winners of every slot up to that level, as results.
TConditionedField PlayedUpTo(const TOddsField& field, int level, std::uint32_t state) {
  const TEntry played = ModelOpponents(field, 1, state)[0];
  std::vector<TCondition> results;
  for (int round = 1; round <= level; ++round) {
    for (int slot = 0; slot < LevelSlots(round); ++slot) {
      if (field.IsDecided(round, slot)) continue;
      const int origin = played.At(round, slot);
      results.push_back({TConditionKind::Lock, field.EntrantOf[round][origin], round});
    }
  }
  return ApplyConditions(field, results);
}

TGameModel ModelOfKind(TModelKind kind) {
  TGameModel model;
  model.Kind = kind;
  return model;
}

struct TBrute {
  std::vector<double> Win, Paid, Median;
  std::vector<bool> First;
  std::uint64_t Outcomes = 0;
};

// Every outcome of the open games, one by one: the occupants of every slot
// from the bits of a counter, its chance the product of its games', every
// entry scored pick by pick, places sorted in full.
TBrute BruteForce(const TConditionedField& conditioned, const TPairChances& chances,
                  const TScoring& scoring, const std::vector<TEntry>& entries,
                  const std::vector<double>& payouts) {
  const TOddsField& field = conditioned.Field;
  std::vector<std::pair<int, int>> open;
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (!field.IsDecided(level, slot)) open.push_back({level, slot});
    }
  }
  const std::size_t n = entries.size();
  TBrute brute{std::vector<double>(n), std::vector<double>(n), {}, std::vector<bool>(n), 0};
  std::vector<std::vector<std::pair<std::int64_t, double>>> scores_of(n);
  double mass = 0;
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << open.size()); ++bits) {
    TEntry occupant;  // the tournament as picks
    std::array<std::array<int, kOrigins>, kLevels> holder{};
    for (int o = 0; o < kOrigins; ++o) holder[0][o] = o;
    double chance = 1;
    std::size_t next = 0;
    for (int level = 1; level < kLevels; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot) {
        const int a = holder[level - 1][2 * slot], b = holder[level - 1][2 * slot + 1];
        int winner;
        if (field.IsDecided(level, slot)) {
          winner = field.DecidedOrigin[level][slot];
          if (winner != a && winner != b) chance = 0;
        } else {
          const bool second = (bits >> next++) & 1;
          winner = second ? b : a;
          chance *= chances.Win[winner][second ? a : b];
        }
        if ((conditioned.Excluded[level] >> winner) & 1) chance = 0;
        holder[level][slot] = winner;
        occupant.At(level, slot) = static_cast<std::uint8_t>(winner);
      }
    }
    if (chance == 0) continue;
    ++brute.Outcomes;
    mass += chance;
    TPickBytes bytes;
    std::copy(occupant.Origin.begin(), occupant.Origin.end(), bytes.Byte);
    std::vector<std::int64_t> scores(n);
    for (std::size_t e = 0; e < n; ++e) {
      scores[e] = ScoreEntrySlowly(field, scoring, entries[e], bytes);
      scores_of[e].push_back({scores[e], chance});
    }
    for (std::size_t e = 0; e < n; ++e) {
      const testing::TPlaceShare place = testing::PlaceShare(scores, e, payouts);
      brute.Paid[e] += chance * place.Paid;
      if (place.First) {
        brute.Win[e] += chance / place.Tied;
        brute.First[e] = true;
      }
    }
  }
  for (std::size_t e = 0; e < n; ++e) {
    brute.Win[e] /= mass;
    brute.Paid[e] /= mass;
    std::sort(scores_of[e].begin(), scores_of[e].end());
    double below = 0;
    for (const auto& [score, chance] : scores_of[e]) {
      below += chance;
      if (below >= 0.5 * mass * (1 - 1e-12)) {
        brute.Median.push_back(static_cast<double>(score));
        break;
      }
    }
  }
  return brute;
}

struct TExactPool : ::testing::Test {
  void SetUp() override {
    testing::LoadSampleField();
    base = BuildOddsField();
    entries = ModelOpponents(base, 9, 321);
    entries.push_back(entries[0]);  // two equal entries tie in every outcome
    entries.push_back(LowerRankBracket(base));
  }

  TExactPoolResult Exact(const TConditionedField& conditioned, const TGameModel& model,
                         const std::vector<double>& payouts) const {
    const TWhatIfOdds odds = ModelWhatIfOdds(conditioned.Field, model, {});
    TPoolRequest request;
    request.Payouts = payouts;
    return ScorePoolExactly(conditioned, ModelPairChances(conditioned.Field, model),
                            SlotChances(conditioned.Field, odds.Odds), scoring, entries, request);
  }

  TOddsField base;
  TScoring scoring;
  std::vector<TEntry> entries;
};

// Results through the Sweet 16 leave 7 games, 128 outcomes: the exact pool
// is their weighted sum, under the Run's model and the seed model, with one
// payout and with three, with a rank bonus and with an out.
TEST_F(TExactPool, EqualsASumOverEveryOutcomeAfterTheSweet16) {
  struct TCase {
    TModelKind model;
    std::vector<double> payouts;
    bool rank_bonus;
    bool out;
  };
  const TCase cases[] = {{TModelKind::Record, {1.0}, false, false},
                         {TModelKind::Seed, {1.0}, false, false},
                         {TModelKind::Seed, {0.6, 0.3, 0.1}, true, false},
                         {TModelKind::Record, {0.7, 0.3}, false, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.model));
    scoring.Bonus = c.rank_bonus ? TBonus::Rank : TBonus::None;
    TConditionedField conditioned = PlayedUpTo(base, 3, 99);
    if (c.out) {
      // The first region's first Last8 winner may not reach the final.
      const int origin = conditioned.Field.DecidedOrigin[3][0];
      conditioned.Excluded[5] |= std::uint64_t{1} << origin;
    }
    const TGameModel model = ModelOfKind(c.model);
    const TExactPlan plan = PlanExactPool(conditioned, scoring, entries, c.payouts.size(), 31);
    ASSERT_TRUE(plan.Exact) << plan.Reason;
    EXPECT_EQ(plan.Games, 7);
    const TExactPoolResult exact = Exact(conditioned, model, c.payouts);
    const TBrute brute = BruteForce(conditioned, ModelPairChances(conditioned.Field, model),
                                    scoring, entries, c.payouts);
    EXPECT_EQ(exact.Outcomes, brute.Outcomes);
    EXPECT_EQ(exact.Outcomes, c.out ? 96u : 128u);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      SCOPED_TRACE(e);
      EXPECT_NEAR(exact.Pool.Standings[e].WinChance, brute.Win[e], 1e-12);
      EXPECT_NEAR(exact.Pool.Standings[e].ExpectedPayout, brute.Paid[e], 1e-12);
      EXPECT_EQ(static_cast<double>(exact.Pool.Standings[e].MedianScore), brute.Median[e]);
      EXPECT_EQ(exact.Eliminated[e], !brute.First[e]);
    }
    EXPECT_EQ(exact.Pool.Standings[0].WinChance, exact.Pool.Standings[9].WinChance);
  }
}

// Every instruction set's sweep gives the same figures.
TEST_F(TExactPool, EveryInstructionSetAgrees) {
  const TConditionedField conditioned = PlayedUpTo(base, 2, 7);
  const TGameModel model = ModelOfKind(TModelKind::Seed);
  const TExactPoolResult widest = Exact(conditioned, model, {1.0});
  for (const TIsa isa : kAllIsas) {
    if (!Runs(isa)) continue;
    SCOPED_TRACE(IsaName(isa));
    const TScopedIsaCeiling ceiling(isa);
    const TExactPoolResult result = Exact(conditioned, model, {1.0});
    for (std::size_t e = 0; e < entries.size(); ++e) {
      EXPECT_NEAR(result.Pool.Standings[e].WinChance, widest.Pool.Standings[e].WinChance, 1e-12);
    }
  }
}

// After the second round (15 games), the exact chances and the simulated
// ones agree within five standard errors; shares of first place sum to one,
// and each next game's chances, with the win chances if either side wins,
// give back the entry's win chance.
TEST_F(TExactPool, AgreesWithTheSimulatedPoolAndItsNextGames) {
  const TConditionedField conditioned = PlayedUpTo(base, 2, 11);
  const TGameModel model = ModelOfKind(TModelKind::Record);
  const TExactPlan plan = PlanExactPool(conditioned, scoring, entries, 1, 31);
  ASSERT_TRUE(plan.Exact);
  EXPECT_EQ(plan.Games, 15);
  const TExactPoolResult exact = Exact(conditioned, model, {1.0});
  EXPECT_EQ(exact.Outcomes, 1u << 15);
  TPoolRequest request;
  request.Stream.Tournaments = 200000;
  request.Stream.State = 5;
  const TWhatIfOdds odds = ModelWhatIfOdds(conditioned.Field, model, {});
  const TPoolResult simulated =
      ScorePool(*ModelKernel(conditioned.Field, model), conditioned,
                SlotChances(conditioned.Field, odds.Odds), scoring, entries, request);
  double total = 0;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const double p = exact.Pool.Standings[e].WinChance;
    total += p;
    const double se = std::sqrt(std::max(p * (1 - p), 1e-4) / 200000);
    EXPECT_NEAR(simulated.Standings[e].WinChance, p, 5 * se) << e;
  }
  EXPECT_NEAR(total, 1.0, 1e-9);
  ASSERT_EQ(exact.Games.size(), 8u);  // the Sweet 16 games
  for (const TPoolGame& game : exact.Games) {
    EXPECT_EQ(game.Level, 3);
    EXPECT_NEAR(game.Chance[0] + game.Chance[1], 1.0, 1e-12);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      EXPECT_NEAR(game.Chance[0] * game.WinIf[e][0] + game.Chance[1] * game.WinIf[e][1],
                  exact.Pool.Standings[e].WinChance, 1e-12);
    }
  }
}

// After the Elite Eight the next games are the semifinals: each side's
// chances with the entries' chances if it wins give back their win chances.
TEST_F(TExactPool, TheSemifinalsAreTheNextGamesAfterTheEliteEight) {
  const TConditionedField conditioned = PlayedUpTo(base, 4, 13);
  const TExactPoolResult exact = Exact(conditioned, ModelOfKind(TModelKind::Seed), {1.0});
  EXPECT_EQ(exact.Outcomes, 8u);
  ASSERT_EQ(exact.Games.size(), 2u);
  for (const TPoolGame& game : exact.Games) {
    EXPECT_EQ(game.Level, 5);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      EXPECT_NEAR(game.Chance[0] * game.WinIf[e][0] + game.Chance[1] * game.WinIf[e][1],
                  exact.Pool.Standings[e].WinChance, 1e-12);
    }
  }
}

// The limit and the work budget decide, and say why not.
TEST_F(TExactPool, PlansWithinTheLimitAndTheBudget) {
  const TConditionedField before{base, {}};
  const TExactPlan full = PlanExactPool(before, scoring, entries, 1, 31);
  EXPECT_FALSE(full.Exact);
  EXPECT_NE(full.Reason.find("over the limit of 31"), std::string::npos);
  const TConditionedField after = PlayedUpTo(base, 1, 3);
  EXPECT_TRUE(PlanExactPool(after, scoring, entries, 1, 31).Exact);
  EXPECT_FALSE(PlanExactPool(after, scoring, entries, 1, 0).Exact);
  const std::vector<TEntry> many(200, entries[0]);
  const TExactPlan heavy = PlanExactPool(after, scoring, many, 1, 31);
  EXPECT_FALSE(heavy.Exact);
  EXPECT_NE(heavy.Reason.find("more work"), std::string::npos);
}

}  // namespace
}  // namespace quintrel
