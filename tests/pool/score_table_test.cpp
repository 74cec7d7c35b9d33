/*
 * Checks the table-driven scorer against pick-by-pick scoring. BuildScoreTable turns a field, a
 * scoring and a list of entries into a table, and ScoreEntriesWith or ScoreEntries then fill in
 * one score per entry for a given tournament. The tournaments are model brackets whose Origin
 * picks Occupants copies into TPickBytes. Each score must equal ScoreEntrySlowly on every
 * instruction set the machine runs and must fall on the grid EntryScoreRange gives. An entry
 * scored against its own picks must earn the full points of default scoring.
 */
#include "pool/score_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "pool/best_bracket.h"
#include "pool/opponents.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

// Turns each entry's Origin picks into a TPickBytes so a model bracket can stand in for a played
// tournament; std::copy writes Origin.size() bytes into Byte, so Origin must fit there.
std::vector<TPickBytes> Occupants(const std::vector<TEntry>& tournaments) {
  std::vector<TPickBytes> occupants(tournaments.size());
  for (size_t i = 0; i < tournaments.size(); ++i) {
    std::copy(tournaments[i].Origin.begin(), tournaments[i].Origin.end(), occupants[i].Byte);
  }
  return occupants;
}

// Every scoring level against pick-by-pick scoring: model brackets as entries
// (with the lower-rank bracket, which shares many picks with them) scored
// against other model tournaments, under plain points, odd points and rank
// bonuses with ordinary and with extreme ranks (negative, near 2^31).
TEST(ScoreTable, EveryLevelScoresAsPickByPickScoring) {
  const TOddsField sample = testing::SampleFieldWithDecidedSlots();
  std::vector<TEntry> entries = ModelOpponents(sample, 60, 11);
  entries.push_back(LowerRankBracket(sample));
  const std::vector<TPickBytes> tournaments = Occupants(ModelOpponents(sample, 300, 12));

  // From level 1 up, ranks follow origin % 4: origins 1, 5, 9 and so on get -7, origins 2, 6, 10
  // and so on get 2147483647, and the rest keep their sample ranks, as does all of level 0.
  TOddsField extreme = sample;
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      const int pattern = origin % 4;
      if (pattern == 1) extreme.Occupant[level][origin].Rank = -7;
      if (pattern == 2) extreme.Occupant[level][origin].Rank = 2147483647;
    }
  }
  struct TCase {
    const TOddsField* Field;
    TScoring Scoring;
  };
  const std::vector<TCase> cases = {
      {&sample, TScoring{}},
      {&sample, TScoring{{1, 3, 7, 0, 13, 1000000000}, TBonus::None}},
      {&sample, TScoring{{10, 20, 40, 80, 160, 320}, TBonus::Rank}},
      {&extreme, TScoring{{10, 20, 40, 80, 160, 320}, TBonus::Rank}},
      {&sample, TScoring{{1, 3, 7, 0, 13, 1000000000}, TBonus::RankTimesRound}},
      {&extreme, TScoring{{10, 20, 40, 80, 160, 320}, TBonus::RankTimesRound}},
      {&sample, TScoring{{10, 20, 40, 80, 160, 320}, TBonus::Upset}},
      {&extreme, TScoring{{10, 20, 40, 80, 160, 320}, TBonus::Upset}},
  };
  for (const TCase& c : cases) {
    const TScoreTable table = BuildScoreTable(*c.Field, c.Scoring, entries);
    std::vector<std::int64_t> scores(entries.size());
    // Instruction sets this machine cannot run are skipped, so the check covers each one it can
    // run.
    for (const TIsa isa : kAllIsas) {
      if (!Runs(isa)) continue;
      for (const TPickBytes& tournament : tournaments) {
        ScoreEntriesWith(isa, table, tournament, scores.data());
        for (size_t e = 0; e < entries.size(); ++e) {
          const std::int64_t expected =
              ScoreEntrySlowly(*c.Field, c.Scoring, entries[e], tournament);
          ASSERT_EQ(scores[e], expected) << IsaName(isa) << " entry " << e;
          const TScoreRange range = EntryScoreRange(*c.Field, c.Scoring, entries[e]);
          ASSERT_GE(expected, range.Lowest);
          ASSERT_LE(expected, range.Highest);
          // The score must be Lowest plus a whole number of Steps.
          ASSERT_EQ((expected - range.Lowest) % range.Step, 0);
        }
      }
    }
  }
}

TEST(ScoreTable, AnEntryScoredAgainstItsOwnTournamentGetsEveryPoint) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const std::vector<TEntry> entries = ModelOpponents(field, 4, 3);
  const TScoreTable table = BuildScoreTable(field, TScoring{}, entries);
  const std::vector<TPickBytes> own = Occupants(entries);
  std::vector<std::int64_t> scores(entries.size());
  for (size_t e = 0; e < entries.size(); ++e) {
    // Only scores[e] is checked, since every other entry is scored against a tournament that is
    // not its own.
    ScoreEntries(table, own[e], scores.data());
    EXPECT_EQ(scores[e], 1920);  // 32 * 10 + 16 * 20 + ... + 1 * 320
  }
}

}  // namespace
}  // namespace quintrel
