/*
 * Tests that opponent brackets drawn from pick rates match those rates, and that pick-rate files
 * are read and checked. The sampling test feeds the sample field's exact odds in as rates, draws
 * 40000 brackets, checks each one is a valid entry, and compares each entrant's share of each
 * table with its rate. The parsing tests cover three layouts: named headers in any order, plain
 * positional rows, and the public percentage table. They also check that every refused input gets
 * an error naming the file and, where there is one, the line.
 */
#include "pool/opponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "data/error.h"
#include "odds/exact_odds.h"
#include "pool_fields.h"

namespace quintrel {
namespace {

// The exact odds are the pick rates of consistent brackets (each table adds
// up to one per slot, no team more often in a later table): brackets drawn
// from them pick every team into every table at its rate, within 4.5
// standard errors.
TEST(RateOpponents, PickEveryTeamAtItsRateWithinItsStandardError) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const TOdds odds = ExactOdds(field);
  TPickRates rates;
  // Each entrant's reach row becomes its rate row, so the rates are consistent by construction.
  for (const TReach& reach : odds.Reach) rates.Rate.push_back(reach);
  constexpr int kCount = 40000;
  const std::vector<TEntry> opponents = RateOpponents(field, rates, kCount, 5);
  // picked[e][t] counts the opponents that put entrant e into table t; level L maps to column L -
  // 1.
  std::vector<std::array<int, kRounds>> picked(field.Entrants.size());
  for (const TEntry& opponent : opponents) {
    ASSERT_FALSE(CheckEntry(field, opponent));
    for (int pick = 0; pick < kPicks; ++pick) {
      const TPickSlot at = PickSlotOf(pick);
      // The pick stores an origin, so PickedEntrant maps it back to the entrant holding that
      // origin at this level.
      ++picked[PickedEntrant(field, at.Level, opponent.Origin[pick])][at.Level - 1];
    }
  }
  for (size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kRounds; ++t) {
      const double p = rates.Rate[e][t];
      // The binomial standard error, e.g. p = 0.5 gives sqrt(0.25 / 40000) = 0.0025, so the
      // tolerance is 0.01125. The added 1e-12 lets rates of exactly 0 or 1 pass on rounding alone.
      const double error = std::sqrt(p * (1 - p) / kCount);
      EXPECT_NEAR(picked[e][t] / double{kCount}, p, 4.5 * error + 1e-12)
          << "entrant " << e << " table " << t;
    }
  }
}

TEST(PickRates, ReadByHeaderInAnyOrderOrByPosition) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  // The extra column is ignored, CR LF ends a row, and "#2" names the second field position.
  // Columns rd2_pick to rd7_pick fill tables 0 to 5.
  const TPickRates by_header = ParsePickRates(
      "rd7_pick,team_name,rd2_pick,rd3_pick,rd4_pick,rd5_pick,rd6_pick,extra\n"
      "0.25,Harbor City,1,0.9,0.8,0.7,0.5,x\r\n"
      "0,#2,0,0,0,0,0,y\n",
      "rates.csv", field);
  const std::array<double, kRounds> harbor{1, 0.9, 0.8, 0.7, 0.5, 0.25};
  EXPECT_EQ(by_header.Rate[0], harbor);
  // Without a header the columns are read by position, and the name matches despite the case and
  // the hyphen. Entrant 1 is not listed, so its rates stay zero.
  const TPickRates by_position =
      ParsePickRates("\"HARBOR-CITY\",1,0.9,0.8,0.7,0.5,0.25\n", "rates.csv", field);
  EXPECT_EQ(by_position.Rate[0], harbor);
  EXPECT_EQ(by_position.Rate[1], (std::array<double, kRounds>{}));
}

// The "who picked whom" table bracket sites publish: a row per team of the
// field, percentages with or without "%", R64 the first win and NCG the
// title; here the field's exact odds written that way read back as they are.
TEST(PickRates, ReadThePublicTableOfPercentages) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const TOdds odds = ExactOdds(field);
  std::string text = "Region,Seed,Team,R64,R32,S16,E8,F4,NCG\n";
  std::string missing_one;
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    if (field.Entrants[e].TeamSlot == 0) continue;
    std::string row = "South,1,\"" + std::string(NameOf(field.Entrants[e].Record)) + "\"";
    for (int t = 0; t < kRounds; ++t) {
      char cell[64];
      // Even columns carry a "%" and odd ones do not, so both forms are read. Twelve decimals keep
      // the readback within 1e-12.
      std::snprintf(cell, sizeof cell, t % 2 == 0 ? ",%.12f%%" : ",%.12f", odds.Reach[e][t] * 100);
      row += cell;
    }
    text += row + "\n";
    if (e != 5) missing_one += row + "\n";
  }
  const TPickRates rates = ParsePickRates(text, "public.csv", field);
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kRounds; ++t) {
      const double expected = field.Entrants[e].TeamSlot == 0 ? 0.0 : odds.Reach[e][t];
      EXPECT_NEAR(rates.Rate[e][t], expected, 1e-12) << e << " " << t;
    }
  }
  // Each expected message is a prefix; rfind(expected, 0) == 0 tests exactly that.
  const std::pair<std::string, std::string> problems[] = {
      {"Region,Seed,Team,R64,R32,S16,E8,F4,NCG\n" + missing_one,
       "public.csv: no row for \"" + std::string(NameOf(field.Entrants[5].Record)) + "\""},
      {"Team,R64,R32,S16,E8,F4\n", "public.csv:1: no column NCG"},
      {"Team,R64,R32,S16,E8,F4,NCG\nHarbor City,100,90,80,70,50,101%\n",
       "public.csv:2: NCG \"101%\" is no percentage from 0 to 100"},
  };
  for (const auto& [bad, expected] : problems) {
    try {
      ParsePickRates(bad, "public.csv", field);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message().rfind(expected, 0), 0u) << error.Message();
    }
  }
}

TEST(PickRates, ProblemsNameTheFileAndLine) {
  const TOddsField field = testing::SampleFieldWithDecidedSlots();
  const std::pair<const char*, const char*> cases[] = {
      {"Nobody,1,1,1,1,1,1\n", "rates.csv:1: unknown team \"Nobody\""},
      {"Harbor City,1,1,1\n", "rates.csv:1: expected team_name,rd2_pick"},
      {"\nHarbor City,1,1,1,1,1,2\n", "rates.csv:2: rd7_pick \"2\" is no fraction"},
      {"Harbor City,1,1,1,1,1,1\n#1,1,1,1,1,1,1\n",
       "rates.csv:2: \"#1\" listed again (first on line 1)"},
      {"team_name,rd2_pick\n", "rates.csv:1: no column rd3_pick"},
      {"Harbor City,1,1,1,1,1,1\n\"Coldwater\"x,1,1,1,1,1,1\n",
       "rates.csv:2: a character after the closing quote"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      ParsePickRates(text, "rates.csv", field);
      ADD_FAILURE() << "no error for " << text;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message().rfind(expected, 0), 0u) << error.Message();
    }
  }
}

}  // namespace
}  // namespace quintrel
