/*
 * Tests reading season results into TSeasonGames. It covers generic files whose team, opponent,
 * score and venue columns are found by header name, and files of winner and loser ids that can be
 * named through a teams file and limited to one season. Read passes rows to AddSeasonGames under
 * the file name "games.csv", which starts every expected message. ErrorOf turns the thrown TError
 * into its message, so tables of bad input compare whole messages. The last tests check that an
 * unreadable path and a faulty teams file are reported by name.
 */
#include "model/season_games.h"

#include <gtest/gtest.h>

#include <string>

#include "data/error.h"
#include "model_test_support.h"

namespace quintrel {
namespace {

using testing::Rows;

// Starts from an empty TSeasonGames, so Names and Games hold only what this text adds.
TSeasonGames Read(std::string_view text, const TGamesOptions& options = {}) {
  TSeasonGames games;
  AddSeasonGames(Rows(text), "games.csv", options, games);
  return games;
}

// Returns the message of the TError that Read throws and checks that its code is
// kErrInvalidNumericInput. It returns "no error" when nothing is thrown, so the caller's EXPECT_EQ
// shows the mismatch.
std::string ErrorOf(std::string_view text, const TGamesOptions& options = {}) {
  try {
    Read(text, options);
  } catch (const TError& error) {
    EXPECT_EQ(error.Code(), kErrInvalidNumericInput);
    return error.Message();
  }
  return "no error";
}

TEST(SeasonGames, GenericColumnsByHeaderInAnyOrderAndCaseWithoutADate) {
  // Header names are matched after trimming and in any case. A quoted field keeps its comma, so
  // "Saint, Mary" is one name.
  const TSeasonGames games = Read(
      " Venue ,Opponent_Score,TEAM,opponent,team_score\n"
      "home,60,Alpha,Beta,70\n"
      "A,81,Gamma,Alpha,66\n"
      "Neutral,50,Beta,Gamma,52\n"
      "n,49,\"Saint, Mary\",Beta,51\n");
  // Names are numbered in the order they first appear, over both team columns: Alpha 0, Beta 1,
  // Gamma 2, Saint, Mary 3.
  ASSERT_EQ(games.Names, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Saint, Mary"}));
  struct TExpected {
    int Team, Opponent, TeamScore, OpponentScore, Venue;
  };
  // "home" gives Venue 1, "A" gives -1, and "Neutral" and "n" give 0. Row 2 shows that the losing
  // side can stand as Team: Gamma (2) 66 against Alpha (0) 81.
  const TExpected expected[] = {
      {0, 1, 70, 60, 1}, {2, 0, 66, 81, -1}, {1, 2, 52, 50, 0}, {3, 1, 51, 49, 0}};
  ASSERT_EQ(games.Games.size(), std::size(expected));
  for (std::size_t g = 0; g < games.Games.size(); ++g) {
    const TSeasonGame& game = games.Games[g];
    EXPECT_EQ(game.Team, expected[g].Team) << g;
    EXPECT_EQ(game.Opponent, expected[g].Opponent) << g;
    EXPECT_EQ(game.TeamScore, expected[g].TeamScore) << g;
    EXPECT_EQ(game.OpponentScore, expected[g].OpponentScore) << g;
    EXPECT_EQ(game.Venue, expected[g].Venue) << g;
  }
}

TEST(SeasonGames, KaggleRowsNamedThroughTheTeamsFileAndTakenFromOneSeason) {
  const TTeamNames teams =
      ParseTeamNames(Rows("TeamName,TeamID\nAlpha,1101\nBeta,1102\nGamma,1103\n"), "teams.csv");
  const std::string text =
      "Season,DayNum,WTeamID,WScore,LTeamID,LScore,WLoc,NumOT\n"
      "2011,10,1101,70,1102,60,H,0\n"
      "2012,12,1103,80,1101,75,A,1\n"
      "2012,14,1102,64,1103,63,N,0\n";
  // With Season 2012 the 2011 row is dropped. Names follow first appearance among the kept rows:
  // 1103 Gamma, 1101 Alpha, 1102 Beta. The 1103 win with WLoc A is seen from the winner, so Venue
  // is -1. In the second game the winner 1102 is Beta, index 2, with N giving 0.
  const TSeasonGames games = Read(text, {.Teams = &teams, .Season = 2012});
  ASSERT_EQ(games.Names, (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
  ASSERT_EQ(games.Games.size(), 2u);
  EXPECT_EQ(games.Games[0].TeamScore, 80);
  EXPECT_EQ(games.Games[0].Venue, -1);
  EXPECT_EQ(games.Games[1].Team, 2);
  EXPECT_EQ(games.Games[1].Venue, 0);

  // Without names the ids are the names; several seasons need --season.
  EXPECT_EQ(Read(text, {.Season = 2011}).Names, (std::vector<std::string>{"1101", "1102"}));
  // A file spanning several seasons needs a season; the message names the range found.
  EXPECT_EQ(ErrorOf(text), "games.csv: holds the seasons 2011 to 2012; --season picks one");
  EXPECT_EQ(ErrorOf(text, {.Season = 2010}), "games.csv: no game of season 2010");
}

TEST(SeasonGames, BadInputNamesTheFileAndLine) {
  const std::string generic = "team,opponent,team_score,opponent_score,venue\n";
  const std::string kaggle = "Season,WTeamID,WScore,LTeamID,LScore,WLoc\n";
  struct TCase {
    std::string Text;
    std::string Message;
  };
  const TCase cases[] = {
      {generic + "Alpha,Beta,70,60,home\nAlpha,Alpha,70,60,home\n",
       "games.csv:3: \"Alpha\" plays itself"},
      {generic + "Alpha,Beta,70.5,60,home\n",
       "games.csv:2: the team_score \"70.5\" is not a whole number 0 to 999999"},
      {generic + "Alpha,Beta,-3,60,home\n",
       "games.csv:2: the team_score \"-3\" is not a whole number 0 to 999999"},
      {generic + "Alpha,Beta,61,61,home\n", "games.csv:2: a tie, 61 to 61"},
      {generic + "Alpha,Beta,70,60,road\n",
       "games.csv:2: the venue \"road\" is none of home, away, neutral, H, A, N"},
      {"team,opponent,team_score,venue\nAlpha,Beta,70,home\n",
       "games.csv:1: the header has no column opponent_score"},
      {generic + "Alpha,Beta,70,60\n", "games.csv:2: no venue (the line has 4 fields)"},
      {generic + "Alpha,,70,60,home\n", "games.csv:2: the opponent is empty"},
      {"", "games.csv: no header line"},
      {kaggle + "2012,1101,70,1102,60,X\n",
       "games.csv:2: the WLoc \"X\" is none of home, away, neutral, H, A, N"},
      {kaggle + "2012,1101,60,1102,70,H\n",
       "games.csv:2: the winner's WScore is below the loser's LScore"},
      {kaggle + "twelve,1101,70,1102,60,H\n", "games.csv:2: the Season \"twelve\" is not a year"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text;

  // The ids are looked up in the teams file even with no season given, since this file holds one
  // season.
  const TTeamNames teams = {{"1101", "Alpha"}};
  EXPECT_EQ(ErrorOf(kaggle + "2012,1101,70,1102,60,H\n", {.Teams = &teams, .Season = std::nullopt}),
            "games.csv:2: team id 1102 is not in --teams");
}

TEST(SeasonGames, AFileThatCannotBeReadIsNamed) {
  TSeasonGames games;
  try {
    // The message ends with the system's text for the failed open.
    ReadSeasonGamesFile("no-such-folder/games.csv", {}, games);
    FAIL() << "no error";
  } catch (const TError& error) {
    EXPECT_EQ(error.Message(), "no-such-folder/games.csv: cannot read: No such file or directory");
  }
}

TEST(TeamNames, ATeamsFileWithAnIdTwiceOrAColumnMissingIsAnError) {
  struct TCase {
    std::string Text;
    std::string Message;
  };
  const TCase cases[] = {
      {"TeamID,TeamName\n1,A\n1,B\n", "teams.csv:3: team id 1 is given twice"},
      {"TeamID,Name\n1,A\n", "teams.csv:1: the header has no column TeamName"},
  };
  for (const TCase& c : cases) {
    try {
      ParseTeamNames(Rows(c.Text), "teams.csv");
      ADD_FAILURE() << "no error for " << c.Text;
    } catch (const TError& error) {
      EXPECT_EQ(error.Message(), c.Message);
    }
  }
}

}  // namespace
}  // namespace quintrel
