/*
 * Tests what-if odds. Conditions lock a team into a table or put it out before one; they are
 * parsed against the sample field and applied by WhatIfOdds. Results are checked against the plain
 * ExactOdds, against odds with one bracket slot decided, against the portable instruction level,
 * and against simulation. Contradictory condition sets must throw a TError of kind Condition that
 * names them. Team and table names are matched in any case, with near-match lists and #P
 * positions. Tests that build a field reload the sample field first, because DecidedOdds and
 * AddDecidedSlots change the tables BuildOddsField reads.
 */
#include "odds/conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/error.h"
#include "odds/condition_parse.h"
#include "odds/exact_odds.h"
#include "odds/odds_simulation.h"
#include "odds/record_kernel.h"
#include "odds/whatif_odds.h"
#include "odds_fields.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

constexpr auto kLock = TConditionKind::Lock;
constexpr auto kOut = TConditionKind::Out;

// A condition as typed. Parsed turns a list of these into TConditions against one field, keeping
// their order.
struct TTyped {
  TConditionKind Kind;
  const char* Text;  // TEAM=TABLE
};

// Parses in order, so a bad entry throws out of the test before WhatIfOdds runs.
std::vector<TCondition> Parsed(const TOddsField& field, const std::vector<TTyped>& typed) {
  std::vector<TCondition> conditions;
  for (const TTyped& t : typed) conditions.push_back(ParseCondition(field, t.Kind, t.Text));
  return conditions;
}

// Only columns from from_table on are compared, because a lock changes lower columns a decided
// slot leaves open. After a lock into Last16 the team's Last32 column is 1, while the decided slot
// keeps its round-1 game open.
void ExpectSameOdds(const TOdds& got, const TOdds& want, int from_table) {
  ASSERT_EQ(got.Reach.size(), want.Reach.size());
  for (std::size_t e = 0; e < got.Reach.size(); ++e) {
    for (int t = from_table; t < kOddsTables; ++t) {
      EXPECT_NEAR(got.Reach[e][t], want.Reach[e][t], 1e-12) << "entrant " << e << " table " << t;
    }
  }
}

// Column t must add up to LevelSlots(t + 1), the slot count of that level, whatever the
// conditions.
void ExpectColumnsAddUp(const TOdds& odds) {
  for (int t = 0; t < kOddsTables; ++t) {
    double sum = 0;
    for (const TReach& reach : odds.Reach) sum += reach[t];
    EXPECT_NEAR(sum, LevelSlots(t + 1), 1e-12) << "table " << t;
  }
}

// The odds of the sample field with one result slot decided for a team of
// the field, its Wins raised by `wins_gained`.
TOdds DecidedOdds(TTableId table, int slot, int team, int wins_gained) {
  // Reloading first leaves the decided slot as the only change from the sample field.
  testing::LoadSampleField();
  // Slot numbers are 1-based.
  TTeam& record = TableRecords(table)[slot - 1];
  // Teams is indexed by field position from 1, so team 18 is entrant index 17, Coldwater's round-1
  // opponent.
  record = Teams[team];
  // One win is added per round below the slot: 1 for Last32, 2 for Last16.
  record.Wins += wins_gained;
  return ExactOdds(BuildOddsField());
}

// What names the case in test output through PrintTo.
struct TCase {
  const char* What;
  std::vector<TTyped> Typed;
  // Checks the conditional odds against the plain ones.
  std::function<void(const TOdds& plain, const TWhatIfOdds& what_if)> Check;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.What; }

class ConditionCases : public ::testing::TestWithParam<TCase> {};

// For every case, the what-if columns must still add up to the slot counts before the case's own
// Check runs.
TEST_P(ConditionCases, AgainstThePlainOdds) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const TOdds plain = ExactOdds(field);
  const TWhatIfOdds what_if = WhatIfOdds(field, Parsed(field, GetParam().Typed));
  ExpectColumnsAddUp(what_if.Odds);
  GetParam().Check(plain, what_if);
}

// The portable level's passes give the very doubles the widest passes give
// (each lane is one double operation, in the same order), for the plain odds
// and for every case's what-if odds and scenario chance.
TEST_P(ConditionCases, ThePortablePassesGiveTheSameDoublesAsTheWidest) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const std::vector<TCondition> conditions = Parsed(field, GetParam().Typed);
  const TOdds plain = ExactOdds(field);
  const TWhatIfOdds what_if = WhatIfOdds(field, conditions);
  // Within this scope only the portable passes run. The two calls before it used the widest passes
  // this machine allows.
  const TScopedIsaCeiling portable(TIsa::Portable);
  const TOdds plain_base = ExactOdds(field);
  const TWhatIfOdds what_if_base = WhatIfOdds(field, conditions);
  // Compared with EXPECT_EQ rather than a tolerance: the doubles must match exactly.
  EXPECT_EQ(what_if_base.ConditionChance, what_if.ConditionChance);
  ASSERT_EQ(plain_base.Reach.size(), plain.Reach.size());
  ASSERT_EQ(what_if_base.Odds.Reach.size(), what_if.Odds.Reach.size());
  for (std::size_t e = 0; e < plain.Reach.size(); ++e) {
    EXPECT_EQ(plain_base.Reach[e], plain.Reach[e]) << "entrant " << e;
  }
  for (std::size_t e = 0; e < what_if.Odds.Reach.size(); ++e) {
    EXPECT_EQ(what_if_base.Odds.Reach[e], what_if.Odds.Reach[e]) << "entrant " << e;
  }
}

constexpr int kColdwater = 16;  // entrant index (field position 17, East)
constexpr int kLakemont = 4;    // position 5, South

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionCases,
    ::testing::Values(
        TCase{"a lock into Champion: every table 1, the rest of the region never champion",
              {{kLock, "coldwater=CHAMPION"}},
              [](const TOdds& plain, const TWhatIfOdds& w) {
                // The lock is into table index 5 (Champion), so all six columns are exactly 1 for
                // Coldwater.
                for (int t = 0; t < kOddsTables; ++t) EXPECT_EQ(w.Odds.Reach[kColdwater][t], 1.0);
                // Entrants 16 to 31 are positions 17 to 32; none but Coldwater can be champion.
                for (int e = 16; e < 32; ++e) {
                  if (e != kColdwater) {
                    EXPECT_EQ(w.Odds.Reach[e][5], 0.0) << e;
                  }
                }
                // The scenario's chance is Coldwater's plain champion chance.
                EXPECT_NEAR(w.ConditionChance, plain.Reach[kColdwater][5], 1e-15);
              }},
        TCase{"an out before Last32: its round-1 opponent decided with Wins + 1",
              {{kOut, "Coldwater=last32"}},
              [](const TOdds& plain, const TWhatIfOdds& w) {
                // Going out before Last32 means losing round 1, so the chance is 1 minus the plain
                // Last32 reach. The rest matches Last32 slot 9 decided for position 18 with one
                // more win.
                EXPECT_NEAR(w.ConditionChance, 1 - plain.Reach[kColdwater][0], 1e-15);
                ExpectSameOdds(w.Odds, DecidedOdds(TTableId::Last32, 9, 18, 1), 0);
              }},
        TCase{"a lock into Last16: from Last16 up, the team decided there with Wins + 2",
              {{kLock, "#5=Last16"}},
              [](const TOdds& plain, const TWhatIfOdds& w) {
                // Lakemont (#5) locked into Last16: the chance is its plain Last16 reach. The odds
                // match Last16 slot 2 decided for position 5 with two more wins, compared from
                // table 1.
                EXPECT_NEAR(w.ConditionChance, plain.Reach[kLakemont][1], 1e-15);
                ExpectSameOdds(w.Odds, DecidedOdds(TTableId::Last16, 2, 5, 2), 1);
              }},
        TCase{"an out before Champion: every other champion chance over 1 - p",
              {{kOut, "Coldwater=Champion"}},
              [](const TOdds& plain, const TWhatIfOdds& w) {
                // Removing the outcomes where Coldwater wins takes away p of the champion mass, so
                // each other chance is divided by 1 - p. With p = 0.2, a plain 0.1 becomes 0.125.
                const double p = plain.Reach[kColdwater][5];
                EXPECT_NEAR(w.ConditionChance, 1 - p, 1e-15);
                EXPECT_EQ(w.Odds.Reach[kColdwater][5], 0.0);
                for (int e = 0; e < 64; ++e) {
                  if (e == kColdwater) continue;
                  EXPECT_NEAR(w.Odds.Reach[e][5], plain.Reach[e][5] / (1 - p), 1e-14) << e;
                }
                // Going out before the title, it reached the final less often.
                EXPECT_LT(w.Odds.Reach[kColdwater][4], plain.Reach[kColdwater][4]);
              }},
        TCase{"a lock and an out of teams of different regions: both hold",
              {{kLock, "Harbor City=FinalFour"}, {kOut, "coldwater=last8"}},
              [](const TOdds& plain, const TWhatIfOdds& w) {
                // Entrant 0 is Harbor City, locked into FinalFour (table index 3).
                EXPECT_EQ(w.Odds.Reach[0][3], 1.0);
                EXPECT_EQ(w.Odds.Reach[kColdwater][2], 0.0);
                // Independent regions until the Final Four: the chances multiply.
                EXPECT_NEAR(w.ConditionChance, plain.Reach[0][3] * (1 - plain.Reach[kColdwater][2]),
                            1e-15);
              }}));

// A lock through a slot the bracket file decides decides the games below it
// too, so the scenario's chance is that of the team winning every game on its
// path the file leaves open, as the odds under the lock show it. Lakemont
// (position 5) is decided into Last16 slot 2 while its round-1 game is open:
// reaching Last8 or beyond does not depend on that game, so the chances
// multiply.
TEST(ScenarioChance, ALockThroughADecidedSlotCountsTheOpenGamesBelowIt) {
  const struct {
    const char* Lock;
    int Table;  // the lock's column of the odds, 0 for Last32
  } rows[] = {{"#5=Last16", 1}, {"#5=Last8", 2}, {"#5=FinalFour", 3}};
  // DecidedOdds leaves Last16 slot 2 decided for Lakemont, so the field built next carries that
  // decided slot too.
  const TOdds decided = DecidedOdds(TTableId::Last16, 2, 5, 2);
  const TOddsField field = BuildOddsField();
  // Without an open round-1 game the product below would be trivial.
  ASSERT_LT(decided.Reach[kLakemont][0], 0.95);  // the round-1 game is open
  ASSERT_EQ(decided.Reach[kLakemont][1], 1.0);
  for (const auto& row : rows) {
    const TWhatIfOdds what_if = WhatIfOdds(field, Parsed(field, {{kLock, row.Lock}}));
    // Under the lock the open round-1 game counts as won.
    EXPECT_EQ(what_if.Odds.Reach[kLakemont][0], 1.0) << row.Lock;
    // The round-1 chance times the decided odds' reach of the lock's table. For #5=Last16 the
    // second factor is 1, leaving the round-1 chance alone.
    EXPECT_NEAR(what_if.ConditionChance,
                decided.Reach[kLakemont][0] * decided.Reach[kLakemont][row.Table], 1e-15)
        << row.Lock;
  }
}

struct TContradiction {
  const char* What;
  std::vector<TTyped> Typed;
  const char* Message;
};

void PrintTo(const TContradiction& c, std::ostream* os) { *os << c.What; }

class Contradictions : public ::testing::TestWithParam<TContradiction> {};

// On the sample field with decided slots (Harbor City in Last32 slot 1,
// Riverbend in Last8 slot 7, Cardinal Hill in Last16 slot 14, "Upstart State"
// a record of its own in Last16 slot 6).
TEST_P(Contradictions, AreAnErrorNamingThem) {
  // AddDecidedSlots must follow LoadSampleField to give the decided slots listed above.
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  try {
    WhatIfOdds(field, Parsed(field, GetParam().Typed));
    FAIL() << "accepted";
  } catch (const TError& error) {
    // Contradictions carry the Condition kind, apart from parse errors.
    EXPECT_EQ(error.Kind(), TErrorKind::Condition);
    EXPECT_EQ(error.Message(), GetParam().Message);
  }
}

// Conditions are named in the order typed: with the out typed first, the message names the out
// first. In the slot case, #3 is out before Last16 too but sits under another Last16 slot, so it
// is not named.
INSTANTIATE_TEST_SUITE_P(
    Table, Contradictions,
    ::testing::Values(
        TContradiction{"two teams locked into one slot",
                       {{kLock, "Coldwater=champion"}, {kLock, "Millbrook=finalists"}},
                       "Coldwater reaches Champion and Millbrook reaches Finalists both need "
                       "FinalFour slot 2"},
        TContradiction{"a lock against a decided slot",
                       {{kLock, "Cornfield A&M=Last8"}},
                       "Cornfield A&M reaches Last8 contradicts the bracket: Last8 slot 7 is "
                       "decided for \"Riverbend\""},
        TContradiction{"a lock and an out of one team",
                       {{kLock, "Coldwater=FinalFour"}, {kOut, "Coldwater=Last8"}},
                       "Coldwater reaches FinalFour and Coldwater goes out before Last8 cannot "
                       "both hold"},
        TContradiction{"a lock and an out of one team at the same table",
                       {{kOut, "Coldwater=Last8"}, {kLock, "Coldwater=Last8"}},
                       "Coldwater goes out before Last8 and Coldwater reaches Last8 cannot both "
                       "hold"},
        TContradiction{"both teams of one game out before its table",
                       {{kOut, "#3=Last32"}, {kOut, "Pine Hollow Tech=Last32"}},
                       "no team is left to hold Last32 slot 2: Cedar Ridge goes out before "
                       "Last32, Pine Hollow Tech goes out before Last32"},
        TContradiction{"every team of a slot out, at different tables",
                       {{kOut, "Lakemont=Last16"},
                        {kOut, "#3=Last16"},
                        {kOut, "Granite Falls=Last32"},
                        {kOut, "Eastbrook A&M=Last16"}},
                       "no team is left to hold Last16 slot 2: Lakemont goes out before Last16, "
                       "Granite Falls goes out before Last32, Eastbrook A&M goes out before "
                       "Last16"},
        TContradiction{"an out of a team the file decides into that table",
                       {{kOut, "Cardinal Hill=Last16"}},
                       "Cardinal Hill goes out before Last16 contradicts the bracket, which "
                       "decides \"Cardinal Hill\" into Last16 slot 14"},
        TContradiction{"a lock of a record that never plays for the table",
                       {{kLock, "Upstart State=Last32"}},
                       "Upstart State reaches Last32 cannot hold: \"Upstart State\" is decided "
                       "into Last16 slot 6 and never plays for Last32"}));

// #2 locked into Champion must pass through Last32 slot 1, which #1 holds, so the pair throws. #3
// plays for Last32 slot 2, beside that path, so it does not.
TEST(Contradictions, ALockOnAnotherLocksPathIsOneButBesideItIsNot) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  EXPECT_THROW(WhatIfOdds(field, Parsed(field, {{kLock, "#1=Last32"}, {kLock, "#2=Champion"}})),
               TError);
  EXPECT_NO_THROW(WhatIfOdds(field, Parsed(field, {{kLock, "#1=Last32"}, {kLock, "#3=Last32"}})));
}

// Entrant is the 0-based index expected when the name is found.
struct TNameCase {
  const char* Text;
  const char* Message;  // empty: found
  int Entrant;
};

void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.Text; }

class TeamNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(TeamNames, MatchOrListNearMatches) {
  testing::LoadSampleField();
  SetName(Teams[40],
          "Monta\xF1"
          "a State");               // Windows-1252: one byte for the n with tilde
  // With this second Riverbend at #50, the name matches two entrants.
  SetName(Teams[50], "Riverbend");  // a second Riverbend
  const TOddsField field = BuildOddsField();
  const TNameCase& c = GetParam();
  // An empty Message means a match is expected.
  if (c.Message[0] == '\0') {
    EXPECT_EQ(FindEntrant(field, c.Text), c.Entrant);
    return;
  }
  try {
    FindEntrant(field, c.Text);
    FAIL() << "found";
  } catch (const TError& error) {
    EXPECT_EQ(error.Message(), c.Message);
  }
}

// #64 is entrant 63. The UTF-8 spelling in any case finds the renamed entrant 39. A near miss
// lists near matches with positions, and an ambiguous name asks for #P. Positions outside 1 to 64,
// or not numbers, are rejected.
INSTANTIATE_TEST_SUITE_P(
    Table, TeamNames,
    ::testing::Values(
        TNameCase{"COLDWATER", "", 16}, TNameCase{"#64", "", 63},
        TNameCase{"MONTAÑA state", "", 39},
        TNameCase{"Coldwatr",
                  "no team \"Coldwatr\" in the field; near matches: \"Coldwater\" (#17)", 0},
        TNameCase{"Riverbend",
                  "\"Riverbend\" names 2 entrants: \"Riverbend\" (#50), \"Riverbend\" (#51); name "
                  "one by its position, #P",
                  0},
        TNameCase{"Zzyzx", "no team \"Zzyzx\" in the field", 0},
        TNameCase{"#65", "\"#65\" is no field position (a number from 1 to 64)", 0},
        TNameCase{"#x", "\"#x\" is no field position (a number from 1 to 64)", 0}));

TEST(OddsTables, AreNamedInAnyCaseAndAnUnknownOneListsThem) {
  // Table numbers start at 1 for Last32 and run to 6 for Champion; odds columns start at 0.
  EXPECT_EQ(ParseOddsTable("LAST32"), 1);
  EXPECT_EQ(ParseOddsTable("finalfour"), 4);
  EXPECT_EQ(ParseOddsTable("Champion"), 6);
  try {
    ParseOddsTable("last4");
    FAIL();
  } catch (const TError& error) {
    EXPECT_EQ(error.Message(),
              "unknown table \"last4\"; the tables are last32, last16, last8, finalfour, "
              "finalists, champion");
  }
  testing::LoadSampleField();
  // A condition without "=TABLE" is an error.
  EXPECT_THROW(ParseCondition(BuildOddsField(), kLock, "Coldwater"), TError);
}

// Exact and simulated agree on a field with decided slots under a lock and
// two outs, which stop about half the tournaments from counting.
TEST(WhatIfSimulation, AgreesWithTheExactOddsWithinFourAndAHalfStandardErrors) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  const TWhatIfOdds exact = WhatIfOdds(field, Parsed(field, {{kLock, "Sunset Coast=FinalFour"},
                                                             {kOut, "Coldwater=Champion"},
                                                             {kOut, "Harbor City=Finalists"}}));
  TSimulationRequest request;
  request.Tournaments = 200000;
  request.State = 0x0DDBA11u;
  // Counted is the number of tournaments in which all conditions hold. The outs make it fall short
  // of the request while staying above zero.
  const TSimulatedOdds simulated = SimulateOdds(exact.Conditioned, request);
  ASSERT_FALSE(simulated.Cancelled);
  // The outs hold in about their chance given the lock.
  const double n = static_cast<double>(simulated.Counted);
  EXPECT_GT(n, 0.0);
  EXPECT_LT(simulated.Counted, request.Tournaments);
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      const double p = exact.Odds.Reach[e][t];
      // The bound is 4.5 standard errors of a fraction over n counted tournaments. With p = 0.5
      // and n = 100000 it is 4.5 × 0.00158, about 0.0071.
      EXPECT_LE(std::abs(simulated.Fraction(e, t) - p), 4.5 * std::sqrt(p * (1 - p) / n))
          << "entrant " << e << " table " << t << ": exact " << p << ", simulated "
          << simulated.Fraction(e, t);
    }
  }
}

// The scenario's chance against the share of plain tournaments in which the
// conditions hold: a lock there is every other origin kept out of each slot
// on its path.
TEST(WhatIfSimulation, TheScenariosChanceIsTheShareOfTournamentsInWhichAllConditionsHold) {
  testing::LoadSampleField();
  testing::AddDecidedSlots();
  const TOddsField field = BuildOddsField();
  const std::vector<TCondition> conditions = Parsed(field, {{kLock, "Sunset Coast=Last8"},
                                                            {kLock, "Kestrel Valley=Last16"},
                                                            {kOut, "Coldwater=Champion"},
                                                            {kOut, "Evergreen State=Last16"}});
  const TWhatIfOdds exact = WhatIfOdds(field, conditions);
  // Starts from the plain field with no exclusions and builds the conditions' exclusions by hand.
  TConditionedField scenario{field, {}};
  for (const TCondition& c : conditions) {
    const TEntrantStart start = EntrantStart(field, c.Entrant);
    // An out excludes only the team's own origin at the condition's level. A lock, at each level
    // from the one above its start through its own, excludes every other origin whose path meets
    // its slot.
    const int from = c.Kind == kOut ? c.Level : start.Level + 1;
    for (int level = from; level <= c.Level; ++level) {
      for (int o = 0; o < kOrigins; ++o) {
        const bool excluded =
            c.Kind == kOut
                ? o == start.Origin
                : o != start.Origin && PathSlot(level, o) == PathSlot(level, start.Origin);
        // Excluded[level] holds one bit per origin.
        if (excluded) scenario.Excluded[level] |= std::uint64_t{1} << o;
      }
    }
  }
  TSimulationRequest request;
  request.Tournaments = 100000;
  request.State = 2024;
  const TSimulatedOdds simulated = SimulateOdds(scenario, request);
  const double p = exact.ConditionChance;
  // The share of plain tournaments that survive the exclusions.
  const double share = static_cast<double>(simulated.Counted) / 100000.0;
  // Keeps p large enough for enough tournaments to count.
  EXPECT_GT(p, 0.05);
  EXPECT_LE(std::abs(share - p), 4.5 * std::sqrt(p * (1 - p) / 100000.0))
      << "exact " << p << ", share " << share;
}

TEST(WhatIfSimulation, CountsDependOnStateNumberAndConditionsNotOnThreadsOrKernel) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  const TConditionedField conditioned = ApplyConditions(
      field, Parsed(field, {{kLock, "Coldwater=Last8"}, {kOut, "Harbor City=Last16"}}));
  TSimulationRequest request;
  // 20017 is not a multiple of 3, so the tournaments cannot split evenly over the 3 threads used
  // below.
  request.Tournaments = 20000 + 17;
  request.State = 91;
  request.Threads = 1;
  // The reference runs on one thread with the first kernel build.
  const TSimulatedOdds reference =
      SimulateOdds(TRecordKernel(conditioned.Field, &KernelBuilds()[0]), conditioned, request);
  for (const TKernelBuild& build : KernelBuilds()) {
    // Builds this machine cannot run are skipped.
    if (!Runs(build.Isa)) continue;
    request.Threads = 3;
    const TSimulatedOdds other =
        SimulateOdds(TRecordKernel(conditioned.Field, &build), conditioned, request);
    EXPECT_EQ(other.Counts, reference.Counts) << build.Name;
    EXPECT_EQ(other.Counted, reference.Counted) << build.Name;
  }
}

// Each even position locked as high as its slot's first place goes: every
// result slot decided, so no game is left to play or to draw for.
TEST(WhatIfSimulation, AFieldWithEveryResultLockedPlaysNothing) {
  testing::LoadSampleField();
  const TOddsField field = BuildOddsField();
  std::vector<TCondition> locks;
  for (int origin = 0; origin < kOrigins; origin += 2) {
    // Each even origin is locked up to the number of trailing zero bits of the origin, capped at
    // 6; origin 0 goes to Champion. Origin 4 is locked into level 2 and origin 8 into level 3, so
    // every slot goes to the first origin of its block.
    locks.push_back({kLock, origin, origin == 0 ? 6 : std::min(6, __builtin_ctz(origin))});
  }
  const TWhatIfOdds exact = WhatIfOdds(field, locks);
  TSimulationRequest request;
  request.Tournaments = 5;
  const TSimulatedOdds simulated = SimulateOdds(exact.Conditioned, request);
  // With every result decided, no condition can fail, so all 5 tournaments count and each fraction
  // equals the exact 0 or 1.
  EXPECT_EQ(simulated.Counted, 5u);
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      EXPECT_EQ(simulated.Fraction(e, t), exact.Odds.Reach[e][t]);
      EXPECT_TRUE(exact.Odds.Reach[e][t] == 0.0 || exact.Odds.Reach[e][t] == 1.0);
    }
  }
}

}  // namespace
}  // namespace quintrel
