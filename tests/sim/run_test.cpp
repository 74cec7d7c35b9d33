/*
 * Tests PlayAllGames and the button-style run (RunLikeTheButton) by what the observer is shown,
 * the bytes left in the six result tables and the random state at each report. A decided slot from
 * a bracket file or from an earlier run stands in rounds 1 to 3 and is not reported, while rounds
 * 4 to 6 are always replayed. Scripted draws fix the winners so the bracket rule can be checked,
 * and StateAfterGame replays a lone game to predict the state at a report. A floating-point error
 * ends the Run at that game and keeps the earlier results. The fixture works in a temporary
 * folder, seeds RandomState with 31337 and clears any draw script afterwards.
 */
#include "sim/run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/random.h"
#include "data/tables.h"
#include "data/team.h"
#include "schedule_order.h"
#include "sim/game.h"
#include "sim_test_support.h"
#include "storage/bracket_file.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::kScheduleOrder;
using testing::MakeTeam;
using testing::SameBytes;
using testing::TableBytes;
using testing::TRecordingObserver;
using testing::TScriptedDraws;
using testing::TShown;
using testing::TSlotRef;

// The six result tables in round order; index t is round t + 1, so kResultTables[5] is the final.
constexpr TTableId kResultTables[] = {TTableId::Last32,    TTableId::Last16,    TTableId::Last8,
                                      TTableId::FinalFour, TTableId::Finalists, TTableId::Champion};

// Keeps only the table and slot of each report so the order of games can be compared with the
// schedule.
std::vector<TSlotRef> SlotsOf(const std::vector<TShown>& shown) {
  std::vector<TSlotRef> slots;
  for (const TShown& s : shown) slots.push_back({s.Table, s.Slot});
  return slots;
}

std::vector<TSlotRef> ScheduleWithout(const std::function<bool(TSlotRef)>& left_out) {
  std::vector<TSlotRef> slots;
  for (const TSlotRef& s : kScheduleOrder) {
    if (!left_out(s)) slots.push_back(s);
  }
  return slots;
}

const TShown* FindShown(const std::vector<TShown>& shown, TTableId table, int slot) {
  for (const TShown& s : shown) {
    if (s.Table == table && s.Slot == slot) return &s;
  }
  return nullptr;
}

// The state a lone game between two records leaves, played from `state`.
std::uint32_t StateAfterGame(std::uint32_t state, const TTeam& a, const TTeam& b) {
  // RandomState is saved and restored so that asking for the state does not use up the caller's
  // draws; TeamA and TeamB are left holding a and b.
  const std::uint32_t saved = RandomState;
  RandomState = state;
  TeamA = a;
  TeamB = b;
  std::int32_t slot_a = 1, slot_b = 2;
  PlayGame(slot_a, slot_b);
  const std::uint32_t result = RandomState;
  RandomState = saved;
  return result;
}

class RunTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    RandomState = 31337;
  }
  void TearDown() override {
    SetDrawScript(nullptr, nullptr);
    TempFolderTest::TearDown();
  }
};

TEST_F(RunTest, EmptyFieldPlaysAllGamesInScheduleOrderRaisingWins) {
  TRecordingObserver boxes;
  testing::RunLikeTheButton("0", boxes);  // no bracket file here

  ASSERT_EQ(SlotsOf(boxes.Shown),
            std::vector<TSlotRef>(std::begin(kScheduleOrder), std::end(kScheduleOrder)));
  for (const TShown& s : boxes.Shown) EXPECT_EQ(s.Name, "");
  // Every result record started empty, so its Wins equals the rounds it has won: 1 to 5, and still
  // 5 in Champion since the final raises no win.
  const std::int32_t expected_wins[] = {1, 2, 3, 4, 5, 5};
  for (int t = 0; t < 6; ++t) {
    for (const TTeam& record : TableRecords(kResultTables[t])) {
      EXPECT_TRUE(SameBytes(record, MakeTeam("", 0, expected_wins[t], 0)))
          << TableName(kResultTables[t]);
    }
  }
  // CurrentTeam ends as the champion's record.
  EXPECT_TRUE(SameBytes(CurrentTeam, Champion[1]));
}

TEST_F(RunTest, LaterRunWithoutFileReplaysOnlyRoundsFourToSix) {
  TRecordingObserver first;
  testing::RunLikeTheButton("0", first);
  const std::string last32 = TableBytes(TTableId::Last32);
  const std::string last16 = TableBytes(TTableId::Last16);
  const std::string last8 = TableBytes(TTableId::Last8);

  // start is the state before the second run, the base for the state checked at its first report.
  const std::uint32_t start = RandomState;
  TRecordingObserver second;
  testing::RunLikeTheButton("0", second);

  const std::vector<TSlotRef> expected = {{TTableId::FinalFour, 1}, {TTableId::FinalFour, 2},
                                          {TTableId::FinalFour, 3}, {TTableId::FinalFour, 4},
                                          {TTableId::Finalists, 1}, {TTableId::Finalists, 2},
                                          {TTableId::Champion, 1}};
  EXPECT_EQ(SlotsOf(second.Shown), expected);
  EXPECT_EQ(TableBytes(TTableId::Last32), last32);
  EXPECT_EQ(TableBytes(TTableId::Last16), last16);
  EXPECT_EQ(TableBytes(TTableId::Last8), last8);
  // Each Final Four record is a Last8 winner (Wins 3) that won once more.
  for (const TTeam& record : FinalFour.Slot) EXPECT_EQ(record.Wins, 4);
  // Rounds 1 to 3 drew nothing: after the one discarded draw, the first game
  // played is Last8 1 v 2.
  EXPECT_EQ(second.Shown[0].StateThen,
            StateAfterGame(testing::StateAfterSteps(start, 1), Last8[1], Last8[2]));
}

struct TPatternCase {
  const char* What;
  std::vector<double> Trial;  // the draws of one trial won by one side
  bool FirstWins;
};

// With every game won by the same side, each slot's record follows from the
// bracket rule alone: slot j of round r holds Teams 2^r (j - 1) + 1 when the
// first contestant always wins, Teams 2^r j when the second does.
TEST_F(RunTest, WinnersFollowTheBracketRule) {
  const TPatternCase cases[] = {{"first always wins", {0.0, 0.999, 0.0}, true},
                                {"second always wins", {0.999, 0.999, 0.0}, false}};
  for (const TPatternCase& c : cases) {
    SCOPED_TRACE(c.What);
    testing::ZeroAllTables();
    testing::FillField();
    std::vector<double> draws;
    // There are 63 games (32 + 16 + 8 + 4 + 2 + 1), each settled by one trial, so the script is
    // used up exactly.
    for (int game = 0; game < 63; ++game) draws.insert(draws.end(), c.Trial.begin(), c.Trial.end());
    TScriptedDraws script(draws);
    TRecordingObserver boxes;
    PlayAllGames(boxes);
    EXPECT_EQ(script.Used(), static_cast<int>(draws.size()));

    int span = 2;
    for (int t = 0; t < 6; ++t, span *= 2) {
      const auto records = TableRecords(kResultTables[t]);
      const std::int32_t raised = t < 5 ? t + 1 : 5;
      for (int j = 1; j <= static_cast<int>(records.size()); ++j) {
        // For example, with the second side always winning, Last16 (t = 1, span 4) slot 3 holds
        // Teams 12; with the first side always winning, it holds Teams 9.
        TTeam expected = Teams[c.FirstWins ? span * (j - 1) + 1 : span * j];
        expected.Wins += raised;
        EXPECT_TRUE(SameBytes(records[j - 1], expected)) << TableName(kResultTables[t]) << " " << j;
      }
    }
  }
}

TEST_F(RunTest, DecidedLast32SlotFromTheFileIsNotReplayed) {
  // Last32 slot 1 is decided (Wins 25); slot 2 is filled but undecided (Wins 0).
  testing::WriteFile("brackets.txt",
                     testing::FieldLines() + "Standing,5,25,6,\r\nPlaceholder,3,0,9,\r\n");
  const TTeam standing = MakeTeam("Standing", 5, 25, 6);
  TRecordingObserver boxes;
  testing::RunLikeTheButton("0", boxes);

  EXPECT_EQ(FindShown(boxes.Shown, TTableId::Last32, 1), nullptr);
  EXPECT_TRUE(SameBytes(Last32[1], standing));
  // The first game played is Teams 3 v 4: game 1 v 2 drew nothing.
  ASSERT_FALSE(boxes.Shown.empty());
  EXPECT_EQ(boxes.Shown[0].Slot, 2);
  const std::uint32_t after_seed = testing::StateAfterSteps(31337, 1);
  EXPECT_EQ(boxes.Shown[0].StateThen, StateAfterGame(after_seed, Teams[3], Teams[4]));
  // The undecided slot was replayed and overwritten.
  const std::string_view replayed = NameOf(Last32[2]);
  EXPECT_TRUE(replayed == "T03" || replayed == "T04") << replayed;
  // The standing record plays round 2 with its Wins as loaded.
  const TShown* round2 = FindShown(boxes.Shown, TTableId::Last16, 1);
  ASSERT_NE(round2, nullptr);
  EXPECT_TRUE(SameBytes(round2->A, standing));
  // There are 62 reports: all 63 games less the decided Last32 slot 1.
  EXPECT_EQ(boxes.Shown.size(), 62u);
}

TEST_F(RunTest, DecidedLast16SlotStandsWhileItsFeedingGamesArePlayed) {
  std::string file = testing::FieldLines();
  // Thirty-two empty lines give Last32 all-zero records, so every round-1 game is played, while
  // the next line fills Last16 slot 1.
  for (int j = 1; j <= 32; ++j) file += ",0,0,0,\r\n";  // Last32: empty, undecided
  file += "Holder,2,27,3,\r\n";                         // Last16 slot 1
  testing::WriteFile("brackets.txt", file);
  const TTeam holder = MakeTeam("Holder", 2, 27, 3);
  TRecordingObserver boxes;
  testing::RunLikeTheButton("0", boxes);

  for (int j = 1; j <= 4; ++j) {
    const TShown* shown = FindShown(boxes.Shown, TTableId::Last32, j);
    ASSERT_NE(shown, nullptr) << j;
    // Slot j is played between Teams 2j - 1 and 2j, so for j = 3 the name is T05 or T06.
    EXPECT_TRUE(shown->Name == std::string("T0") + char('0' + 2 * j - 1) ||
                shown->Name == std::string("T0") + char('0' + 2 * j))
        << shown->Name;
  }
  EXPECT_EQ(FindShown(boxes.Shown, TTableId::Last16, 1), nullptr);
  EXPECT_TRUE(SameBytes(Last16[1], holder));
  const TShown* round3 = FindShown(boxes.Shown, TTableId::Last8, 1);
  ASSERT_NE(round3, nullptr);
  EXPECT_TRUE(SameBytes(round3->A, holder));
  // Again 62 reports: only the Last16 slot 1 game is passed over.
  EXPECT_EQ(boxes.Shown.size(), 62u);
}

TEST_F(RunTest, BracketSavedAfterARunReplaysRoundsThreeToSixOnly) {
  testing::WriteFile("brackets.txt", testing::FieldLines());
  TRecordingObserver first;
  testing::RunLikeTheButton("0", first);
  bool ok = false;
  // SaveBracket reports success through ok rather than a return value.
  SaveBracket("brackets", ok);
  ASSERT_TRUE(ok);
  const std::string last32 = TableBytes(TTableId::Last32);
  const std::string last16 = TableBytes(TTableId::Last16);

  TRecordingObserver second;
  testing::RunLikeTheButton("0", second);
  // The second run passes over every Last32 and Last16 slot, which keep their bytes from the first
  // run, and plays the rest in schedule order.
  EXPECT_EQ(SlotsOf(second.Shown), ScheduleWithout([](TSlotRef s) {
              return s.Table == TTableId::Last32 || s.Table == TTableId::Last16;
            }));
  EXPECT_EQ(TableBytes(TTableId::Last32), last32);
  EXPECT_EQ(TableBytes(TTableId::Last16), last16);
}

struct TFaultRunCase {
  const char* What;
  std::function<void()> Spoil;  // puts a record without a chance in place
  const char* Message;
  TSlotRef FailingSlot;           // the slot whose game raises the error
  std::vector<TSlotRef> Skipped;  // decided slots the Run passes over
};

TEST_F(RunTest, FloatingPointErrorEndsTheRunAtThatGame) {
  // Teams 5 and 6 meet for Last32 slot 3, and Teams 49 and 50 meet for slot 25. In the last case
  // Wins + Losses + 2 is 2147483647 + 2147483647 + 2, which wraps to 0. In the third case the
  // record is decided and skipped, so it raises the error only when it meets Last32 4 in Last16
  // slot 2.
  const TFaultRunCase cases[] = {
      {"division by zero in round 1",
       [] { Teams[5].Wins = -31; },
       "Floating point division by zero",
       {TTableId::Last32, 3},
       {}},
      {"0/0 for the second contestant",
       [] { Teams[6] = MakeTeam("Zero", 3, 0, -2); },
       "Invalid floating point operation",
       {TTableId::Last32, 3},
       {}},
      {"a decided record without a chance meets round 2",
       [] { Last32[3] = MakeTeam("Broken", 0, -31, 0); },
       "Invalid floating point operation",
       {TTableId::Last16, 2},
       {{TTableId::Last32, 3}}},
      {"a wrapped N in the last region",
       [] { Teams[49].Wins = Teams[49].Losses = 2147483647; },
       "Floating point division by zero",
       {TTableId::Last32, 25},
       {}},
  };
  for (const TFaultRunCase& c : cases) {
    SCOPED_TRACE(c.What);
    testing::ZeroAllTables();
    testing::FillField();
    c.Spoil();
    // The bytes of each result table before the Run, kept to show later that unreported slots were
    // not touched.
    std::string before[6];
    for (int t = 0; t < 6; ++t) before[t] = TableBytes(kResultTables[t]);

    TRecordingObserver boxes;
    try {
      PlayAllGames(boxes);
      ADD_FAILURE() << "no error";
      // Without an error the remaining checks have nothing to compare, so the case ends here.
      continue;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), c.Message);
    }

    // Reports: the schedule up to the failing game, less the decided slots.
    std::vector<TSlotRef> expected;
    for (const TSlotRef& s : kScheduleOrder) {
      // Reports stop before the failing slot, and decided slots listed in Skipped never report.
      if (s == c.FailingSlot) break;
      bool skipped = false;
      for (const TSlotRef& d : c.Skipped) skipped = skipped || s == d;
      if (!skipped) expected.push_back(s);
    }
    EXPECT_EQ(SlotsOf(boxes.Shown), expected);
    // The failing game drew nothing after the last report.
    ASSERT_FALSE(boxes.Shown.empty());
    EXPECT_EQ(RandomState, boxes.Shown.back().StateThen);
    // Reported slots hold their winners; every other slot is as before.
    for (int t = 0; t < 6; ++t) {
      const auto records = TableRecords(kResultTables[t]);
      for (int j = 1; j <= static_cast<int>(records.size()); ++j) {
        const TShown* shown = FindShown(boxes.Shown, kResultTables[t], j);
        const TTeam& record = records[j - 1];
        if (shown) {
          EXPECT_EQ(NameOf(record), shown->Name);
        } else {
          // A slot without a report must match its bytes from before the Run exactly, decided
          // slots included.
          EXPECT_EQ(std::memcmp(&record, before[t].data() + (j - 1) * sizeof(TTeam), sizeof(TTeam)),
                    0)
              << TableName(kResultTables[t]) << " " << j;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quintrel
