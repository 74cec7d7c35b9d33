// A game that can never end stops with "Game cannot be decided": at once when
// both chances are at least the largest draw, after more than 2^32 void
// trials otherwise (lowered here through the test seam). It ends the Run like
// a floating-point error; every game that can end is played as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/error.h"
#include "data/random.h"
#include "data/tables.h"
#include "schedule_order.h"
#include "sim/game.h"
#include "sim/run.h"
#include "sim_test_support.h"
#include "test_support.h"

namespace quintrel {
namespace {

using testing::MakeTeam;
using testing::TRecordingObserver;
using testing::TScopedVoidTrialLimit;
using testing::TScriptedDraws;

constexpr double kLargestDraw = 4294967295.0 / 4294967296.0;
const double kBelowLargest = std::nextafter(kLargestDraw, 0.0);

std::vector<double> Repeat(std::vector<double> trial, int times, std::vector<double> then = {}) {
  std::vector<double> draws;
  for (int i = 0; i < times; ++i) draws.insert(draws.end(), trial.begin(), trial.end());
  draws.insert(draws.end(), then.begin(), then.end());
  return draws;
}

// Plays a game of slots 1 and 2 that must not be decided: the game error
// "Game cannot be decided", both slots as they were.
void ExpectUndecided(double pA, double pB) {
  std::int32_t slot_a = 1, slot_b = 2;
  try {
    PlayTrials(pA, pB, slot_a, slot_b);
    ADD_FAILURE() << "decided";
  } catch (const TError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::Game);
    EXPECT_EQ(error.Code(), kErrGameUndecided);
    EXPECT_EQ(error.Message(), "Game cannot be decided");
  }
  EXPECT_EQ(slot_a, 1);
  EXPECT_EQ(slot_b, 2);
}

struct TGuardCase {
  const char* What;
  double pA, pB;
  std::vector<double> Draws;
  bool Undecided;  // else A or B wins on the last draw
  int DrawsUsed;
};

TEST(GameGuardTest, StopsAfterOneVoidTrialMoreThanTheLimit) {
  const TScopedVoidTrialLimit limit(3);
  const std::vector<double> neither = {0.9, 0.2};         // A fails r1, r3 <= pA
  const std::vector<double> both = {0.1, 0.9, 0.9, 0.1};  // both score
  const std::vector<double> a_wins = {0.1, 0.9, 0.2};
  const TGuardCase cases[] = {
      {"decided after exactly the limit of void trials", 0.5, 0.5, Repeat(neither, 3, a_wins),
       false, 9},
      {"one void trial more", 0.5, 0.5, Repeat(neither, 4), true, 8},
      {"void trials where both score count too", 0.5, 0.5, Repeat(both, 4), true, 16},
  };
  for (const TGuardCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The script throws when asked for more draws than it holds.
    TScriptedDraws script(c.Draws);
    if (c.Undecided) {
      ExpectUndecided(c.pA, c.pB);
    } else {
      std::int32_t slot_a = 1, slot_b = 2;
      PlayTrials(c.pA, c.pB, slot_a, slot_b);
      EXPECT_EQ(slot_b, 0);
    }
    EXPECT_EQ(script.Used(), c.DrawsUsed);
  }
  // Each game counts its own void trials.
  TScriptedDraws script(Repeat(Repeat(neither, 3, a_wins), 2));
  for (int game = 0; game < 2; ++game) {
    std::int32_t slot_a = 1, slot_b = 2;
    PlayTrials(0.5, 0.5, slot_a, slot_b);
    EXPECT_EQ(slot_b, 0);
  }
  EXPECT_EQ(script.Used(), 18);
}

TEST(GameGuardTest, BothChancesAtLeastTheLargestDrawStopBeforeAnyDraw) {
  const struct {
    double pA, pB;
    bool Undecided;
    std::vector<double> Draws;  // for a game that goes on: one deciding trial
  } cases[] = {
      {kLargestDraw, kLargestDraw, true, {}},
      {1.0, kLargestDraw, true, {}},
      {kLargestDraw, 1.5, true, {}},
      // Just below on one side: the largest draw decides, so the game is played.
      {kLargestDraw, kBelowLargest, false, {0.5, kLargestDraw, 0.5}},
      {kBelowLargest, kLargestDraw, false, {kLargestDraw, kLargestDraw, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pA) + " v " + std::to_string(c.pB));
    TScriptedDraws script(c.Draws);
    if (c.Undecided) {
      ExpectUndecided(c.pA, c.pB);
    } else {
      std::int32_t slot_a = 1, slot_b = 2;
      PlayTrials(c.pA, c.pB, slot_a, slot_b);
      EXPECT_NE(slot_a == 0, slot_b == 0);
    }
    EXPECT_EQ(script.Used(), static_cast<int>(c.Draws.size()));
  }
}

constexpr TTableId kResultTables[] = {TTableId::Last32,    TTableId::Last16,    TTableId::Last8,
                                      TTableId::FinalFour, TTableId::Finalists, TTableId::Champion};

struct TRunCase {
  const char* What;
  std::function<void()> Setup;  // the field (and brackets.txt, when the Run reads one)
  int ReportsBefore;            // games reported before the one that cannot be decided
  bool DrawsInTheStoppedGame;   // false: stopped before its first draw
  std::uint64_t Limit = 0;      // 0: the real one
};

class UndecidableRunTest : public testing::TempFolderTest {};

TEST_F(UndecidableRunTest, EndsTheRunAtThatGameWithWhatWasPlayedStanding) {
  const TTeam hopeless_a = MakeTeam("Sure A", -1, 2147483647, -2);
  const TTeam hopeless_b = MakeTeam("Sure B", -1, 164259, -2);
  const TRunCase cases[] = {
      {"two records sure to succeed meet first, no brackets.txt (from a roster)",
       [&] {
         Teams[1] = hopeless_a;
         Teams[2] = hopeless_b;
       },
       0, false},
      {"the same pair meets in the East's first game",
       [&] {
         testing::FillField();
         Teams[17] = hopeless_a;
         Teams[18] = hopeless_b;
       },
       15, false},
      {"the endless pair as the first two lines of brackets.txt",
       [] {
         const auto line = [](const TTeam& t) {
           return std::string(NameOf(t)) + "," + std::to_string(t.Rank) + "," +
                  std::to_string(t.Wins) + "," + std::to_string(t.Losses) + ",\r\n";
         };
         const std::string field = testing::FieldLines();
         const std::size_t third_line = field.find("\r\n", field.find("\r\n") + 2) + 2;
         testing::WriteFile("brackets.txt", line(testing::EndlessFirstContestant()) +
                                                line(testing::EndlessSecondContestant()) +
                                                field.substr(third_line));
       },
       0, true, std::uint64_t{1} << 16},
  };
  for (const TRunCase& c : cases) {
    SCOPED_TRACE(c.What);
    testing::ZeroAllTables();
    c.Setup();
    const TScopedVoidTrialLimit limit(c.Limit);
    RandomState = testing::kEndlessGameState;
    TRecordingObserver boxes;
    try {
      testing::RunLikeTheButton("0", boxes);
      ADD_FAILURE() << "the Run played through";
      continue;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), "Game cannot be decided");
      EXPECT_TRUE(EndsRunAtGame(error));
    }
    ASSERT_EQ(boxes.Shown.size(), static_cast<std::size_t>(c.ReportsBefore));
    for (int i = 0; i < c.ReportsBefore; ++i) {
      EXPECT_EQ(boxes.Shown[i].Table, testing::kScheduleOrder[i].Table);
      EXPECT_EQ(boxes.Shown[i].Slot, testing::kScheduleOrder[i].Slot);
    }
    // The draws of the games played, and of the stopped game's trials, stand.
    const std::uint32_t state_then = c.ReportsBefore > 0
                                         ? boxes.Shown.back().StateThen
                                         : testing::StateAfterSteps(testing::kEndlessGameState, 1);
    EXPECT_EQ(RandomState != state_then, c.DrawsInTheStoppedGame);
    // Nothing but the reported slots changed.
    int filled = 0;
    for (const TTableId table : kResultTables) {
      for (const TTeam& record : TableRecords(table)) filled += !IsZeroRecord(record);
    }
    EXPECT_EQ(filled, c.ReportsBefore);
  }
}

}  // namespace
}  // namespace quintrel
