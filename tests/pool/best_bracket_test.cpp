#include "pool/best_bracket.h"

#include <gtest/gtest.h>

#include <cmath>

#include "odds/exact_odds.h"
#include "pool/opponents.h"
#include "pool_fields.h"
#include "sim/game.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

TPickValues ValuesOf(const TOddsField& field, const TScoring& scoring) {
  return ExpectedPoints(field, SlotChances(field, ExactOdds(field)), scoring);
}

double ChanceOf(const TTeam& t) { return WinChance(t.Rank, t.Wins, t.Losses); }

// With points for the Final Four only, each of its slots goes to the
// favourite of its game (the closed form of the two decided records), the
// rest ties at 0 and goes to the lower field position.
TEST(BestBracket, PointsForTheFinalFourOnlyPickEachGamesFavourite) {
  const TOddsField field = testing::EightLeftField();
  TScoring scoring;
  scoring.Points = {0, 0, 0, 80, 0, 0};
  const TBestBracket best = BestBracket(field, ValuesOf(field, scoring));

  double expected = 0;
  for (int game = 0; game < 4; ++game) {
    const int a = 16 * game, b = 16 * game + 8;  // the two decided Last8 origins
    const double a_wins =
        GameWinChance(ChanceOf(Last8[2 * game + 1]), ChanceOf(Last8[2 * game + 2]));
    EXPECT_EQ(best.Entry.At(4, game), a_wins > 0.5 ? a : b) << "Final Four slot " << game + 1;
    expected += 80 * std::max(a_wins, 1 - a_wins);
  }
  EXPECT_EQ(best.Entry.At(5, 0), best.Entry.At(4, 0));
  EXPECT_EQ(best.Entry.At(5, 1), best.Entry.At(4, 2));
  EXPECT_EQ(best.Entry.At(6, 0), best.Entry.At(5, 0));
  EXPECT_NEAR(best.Value, expected, 1e-9);
  EXPECT_FALSE(CheckEntry(field, best.Entry));
}

// Every choice of the seven games above the decided Last8 slots, tried one by
// one: none beats the dynamic program's bracket.
TEST(BestBracket, NoneOfTheTopBracketsBeatsTheDynamicProgram) {
  const TOddsField field = testing::EightLeftField();
  for (const auto& points : {std::array<std::int64_t, 6>{10, 20, 40, 80, 160, 320},
                             std::array<std::int64_t, 6>{1, 1, 1, 1, 1, 1},
                             std::array<std::int64_t, 6>{0, 0, 0, 1, 1, 1000}}) {
    for (const bool rank_bonus : {false, true}) {
      const TScoring scoring{points, rank_bonus ? TBonus::Rank : TBonus::None};
      const TPickValues values = ValuesOf(field, scoring);
      const TBestBracket best = BestBracket(field, values);
      double brute_best = -1;
      for (int choice = 0; choice < 128; ++choice) {
        TEntry entry = best.Entry;
        for (int game = 0; game < 4; ++game)
          entry.At(4, game) = 16 * game + 8 * (choice >> game & 1);
        for (int game = 0; game < 2; ++game) {
          entry.At(5, game) = entry.At(4, 2 * game + (choice >> (4 + game) & 1));
        }
        entry.At(6, 0) = entry.At(5, choice >> 6 & 1);
        ASSERT_FALSE(CheckEntry(field, entry));
        brute_best = std::max(brute_best, EntryValue(values, entry));
      }
      EXPECT_NEAR(best.Value, brute_best, 1e-9);
    }
  }
}

// Identical records: every pick of a table is worth the same, so every slot
// goes to the lowest origin that can hold it.
TEST(BestBracket, TiesGoToTheLowerFieldPositionInEverySlot) {
  testing::ZeroAllTables();
  for (int k = 1; k <= kTeamCount; ++k) Teams[k] = testing::MakeTeam("Same", 4, 20, 10);
  const TOddsField field = BuildOddsField();
  const TBestBracket best = BestBracket(field, ValuesOf(field, TScoring{}));
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      EXPECT_EQ(best.Entry.At(level, slot), FirstOrigin(level, slot));
    }
  }
  // Each table: slots * points * 2^-level: 160 + 80 + 40 + 20 + 10 + 5.
  EXPECT_NEAR(best.Value, 315.0, 1e-9);
}

TEST(BestBracket, OnTheSampleFieldNoOtherBracketScoresMore) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const TPickValues values = ValuesOf(field, TScoring{});
  const TBestBracket best = BestBracket(field, values);
  ASSERT_FALSE(CheckEntry(field, best.Entry));
  const TEntry lower = LowerRankBracket(field);
  ASSERT_FALSE(CheckEntry(field, lower));
  EXPECT_GE(best.Value, EntryValue(values, lower));
  for (const TEntry& other : ModelOpponents(field, 500, 7)) {
    ASSERT_FALSE(CheckEntry(field, other));
    EXPECT_GE(best.Value, EntryValue(values, other));
  }
  // With a champion forced, the bracket keeps it and its value is the one
  // BestByChampion gives.
  const auto by_champion = BestByChampion(field, values);
  for (int origin = 0; origin < kOrigins; ++origin) {
    if (!by_champion[origin]) continue;
    const TBestBracket forced = BestBracket(field, values, origin);
    EXPECT_EQ(forced.Entry.At(6, 0), origin);
    EXPECT_NEAR(forced.Value, *by_champion[origin], 1e-9);
    EXPECT_LE(forced.Value, best.Value + 1e-9);
  }
}

TEST(LowerRankBracket, PicksTheLowerRankInEveryGame) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const TEntry entry = LowerRankBracket(field);
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) {
        EXPECT_EQ(entry.At(level, slot), field.DecidedOrigin[level][slot]);
        continue;
      }
      const int a = level == 1 ? 2 * slot : entry.At(level - 1, 2 * slot);
      const int b = level == 1 ? 2 * slot + 1 : entry.At(level - 1, 2 * slot + 1);
      const int picked = entry.At(level, slot);
      const int other = picked == a ? b : a;
      EXPECT_LE(field.Occupant[level - 1][picked].Rank, field.Occupant[level - 1][other].Rank);
    }
  }
}

}  // namespace
}  // namespace quintrel
