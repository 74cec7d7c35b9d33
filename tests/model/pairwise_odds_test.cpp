#include "odds/pairwise_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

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

// Every outcome of the games still to play, with its probability, each
// entrant credited for every slot it holds as ExactOdds credits it.
TOdds BruteForce(const TOddsField& field, const TPairChances& chances) {
  std::vector<TRunGame> games;
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (!field.IsDecided(level, slot)) games.push_back({level, slot});
    }
  }
  std::array<std::array<int, kOrigins>, kLevels> holder{};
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
  play(0, 1.0);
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
