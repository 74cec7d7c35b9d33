#include "picture/picture_bracket.h"

#include <gtest/gtest.h>

#include "data/random.h"
#include "odds/exact_odds.h"
#include "odds_fields.h"
#include "pool_fields.h"
#include "sim/odds_field.h"
#include "sim/tournament.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

TEST(ChanceTextTest, PercentWithOneDecimalAndTheEnds) {
  const struct {
    double Chance;
    const char* Text;
  } cases[] = {{0, "0%"},         {1, "100%"},       {0.0004, "<0.1%"}, {0.0006, "0.1%"},
               {0.2426, "24.3%"}, {0.9994, "99.9%"}, {0.9996, ">99.9%"}};
  for (const auto& c : cases) EXPECT_EQ(ChanceText(c.Chance), c.Text) << c.Chance;
}

TEST(DrawableTextTest, EscapesWhatCannotBeDrawnAndKeepsTheRest) {
  const struct {
    const char* Utf8;
    const char* Drawn;
  } cases[] = {
      {"Caf\u00e9 \u201Cx\u201D", "Caf\u00e9 \u201Cx\u201D"},
      {"a\x1b[31mb", "a\\x1b[31mb"},
      {"\x7f", "\\x7f"},
      {"\xc2\x85", "\\u0085"},      // a C1 control
      {"\xff.", "\\xff."},          // not UTF-8
      {"\xef\xbf\xbf", "\\uffff"},  // a non-character XML forbids
  };
  for (const auto& c : cases) EXPECT_EQ(DrawableText(c.Utf8), c.Drawn) << c.Utf8;
  EXPECT_EQ(DrawableName("\x80 \x93"
                         "A\x94 \xe9\x81"),
            "\u20ac \u201C"
            "A\u201D \u00e9\\u0081");
}

class PictureBracketTest : public testing::TempFolderTest {};

TEST_F(PictureBracketTest, FieldShowsTeamsWithChampionChancesAndDecidedSlots) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  const TOdds odds = ExactOdds(field);
  const TPictureBracket bracket = FieldBracket(field, odds);

  double chances = 0;
  for (int origin = 0; origin < kOrigins; ++origin) {
    const TPictureSlot& slot = bracket.Slots[static_cast<std::size_t>(FlatSlot(0, origin))];
    ASSERT_TRUE(slot.Holder && slot.Chance);
    EXPECT_TRUE(testing::SameBytes(*slot.Holder, Teams[origin + 1]));
    chances += *slot.Chance;
  }
  for (const testing::TDecidedSetup& decided : testing::kDecidedSetups) {
    const int level = static_cast<int>(decided.Table);
    const TPictureSlot& slot =
        bracket.Slots[static_cast<std::size_t>(FlatSlot(level, decided.Slot - 1))];
    ASSERT_TRUE(slot.Holder) << TableName(decided.Table) << " " << decided.Slot;
    EXPECT_TRUE(testing::SameBytes(*slot.Holder, TableRecords(decided.Table)[decided.Slot - 1]));
    // A decided record of its own is an entrant: its chance stands beside it.
    EXPECT_EQ(slot.Chance.has_value(), decided.MatchingTeam == 0);
    if (slot.Chance) chances += *slot.Chance;
  }
  EXPECT_NEAR(chances, 1.0, 1e-9);  // someone becomes champion
  // Nothing else is filled: the rest is for the Run to play.
  int filled = 0;
  for (const TPictureSlot& slot : bracket.Slots) filled += slot.Holder ? 1 : 0;
  EXPECT_EQ(filled, kOrigins + static_cast<int>(testing::kDecidedSetups.size()));
}

TEST_F(PictureBracketTest, TablesShowEveryFilledSlotOfARun) {
  std::filesystem::copy_file(QUINTREL_SAMPLE_BRACKET, "brackets.txt");
  RandomState = 5;
  TNullObserver observer;
  PlayRun("0", {}, observer);
  const TTablesSnapshot tables = CaptureTables();
  const TPictureBracket bracket = TablesBracket(tables);
  for (std::size_t flat = 0; flat < tables.Slots.size(); ++flat) {
    ASSERT_TRUE(bracket.Slots[flat].Holder) << flat;
    EXPECT_TRUE(testing::SameBytes(*bracket.Slots[flat].Holder, tables.Slots[flat]));
    EXPECT_FALSE(bracket.Slots[flat].Chance);
  }
  EXPECT_FALSE(TablesBracket(TTablesSnapshot{}).Slots[0].Holder);  // an empty slot stays empty
}

// The hand-worked entry of pool_fields.h: the right picks green, the wrong
// one struck beside the team that won, the dead one struck alone, the open
// ones plain; the standing that of EntryStanding (30 of the default scoring,
// 1890 still possible). Without results nothing is marked.
TEST_F(PictureBracketTest, AnEntryAgainstResultsMarksEachPickAndGivesItsStanding) {
  const TOddsField after = testing::TwoResultsField();
  testing::ZeroAllTables();
  testing::FillField();
  const TOddsField field = BuildOddsField();
  const TEntryResults results{after, TScoring{}, 2};
  const TPictureBracket marked = EntryBracket(field, testing::TopEntry(), nullptr, &results);
  const struct {
    int Level, Slot;
    TSlotMark Mark;
    int Actual;  // the origin shown beside the pick; -1 for none
  } cases[] = {
      {1, 0, TSlotMark::Right, -1},  {2, 0, TSlotMark::Right, -1}, {1, 2, TSlotMark::Struck, 5},
      {2, 1, TSlotMark::Struck, -1}, {3, 0, TSlotMark::Plain, -1}, {6, 0, TSlotMark::Plain, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.Level) + " slot " + std::to_string(c.Slot));
    const TPictureSlot& shown = marked.Slots[static_cast<std::size_t>(FlatSlot(c.Level, c.Slot))];
    EXPECT_EQ(shown.Mark, c.Mark);
    ASSERT_EQ(shown.Actual.has_value(), c.Actual >= 0);
    if (shown.Actual) {
      EXPECT_TRUE(testing::SameBytes(*shown.Actual, after.Occupant[c.Level][c.Actual]));
    }
    // The pick is shown still: T05 struck in Last32 slot 3.
    EXPECT_TRUE(testing::SameBytes(
        *shown.Holder, field.Occupant[c.Level][testing::TopEntry().At(c.Level, c.Slot)]));
  }
  EXPECT_EQ(marked.Standing, "Score 30, max 1890 (after 2 results)");
  EXPECT_EQ(StandingText(0, 10, 1), "Score 0, max 10 (after 1 result)");

  const TPictureBracket plain = EntryBracket(field, testing::TopEntry(), nullptr);
  EXPECT_TRUE(plain.Standing.empty());
  for (const TPictureSlot& shown : plain.Slots) EXPECT_EQ(shown.Mark, TSlotMark::Plain);
}

}  // namespace
}  // namespace quintrel
