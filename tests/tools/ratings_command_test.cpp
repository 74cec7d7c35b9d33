// `quintrel-sim ratings`: both layouts of a real season give the same table,
// the formats, bad input named by file and line with nothing written, and
// --output with --force.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using testing::ReadFile;
using testing::RunTool;
using testing::TToolResult;
using testing::WriteFile;

// Adjacent string literals join at compile time, so a use such as SEASON_2012 "/games.csv" becomes
// one literal and the whole command reaches RunTool as a single string.
#define SEASON_2012 QUINTREL_SOURCE_DIR "/examples/seasons/2012"

class RatingsCommandTest : public testing::TempFolderTest {};

// The generic games file and the Kaggle-style file (team numbers resolved through --teams, rows
// filtered by --season) must produce byte-identical output.
TEST_F(RatingsCommandTest, BothLayoutsOfASeasonGiveTheSameRatings) {
  const TToolResult generic = RunTool("ratings " SEASON_2012 "/games.csv");
  ASSERT_EQ(generic.ExitCode, 0) << generic.Err;
  EXPECT_EQ(generic.Err, "");
  // find('\n', 70) finds the first newline at or after offset 70. The header ends at 35 and the
  // Kentucky row at 59, so the newline found is the one ending the Ohio St row at offset 81. The
  // substring is therefore the header and the first two rows, without the last newline.
  EXPECT_EQ(generic.Out.substr(0, generic.Out.find('\n', 70)),
            "team_name,rating,games,wins,losses\nKentucky,21.731,34,32,2\n"
            "Ohio St,21.443,34,27,7");
  const TToolResult kaggle = RunTool("ratings " SEASON_2012 "/games_kaggle.csv --teams " SEASON_2012
                                     "/teams.csv --season 2012");
  ASSERT_EQ(kaggle.ExitCode, 0) << kaggle.Err;
  EXPECT_EQ(kaggle.Out, generic.Out);
}

// Two games, both won by A: by 10 at home, then by 2 at a neutral site. The text format gives a
// fitted home advantage; JSON with --home-advantage 4 uses that value and marks it as not fitted.
TEST_F(RatingsCommandTest, TextAndJsonSayTheHomeAdvantage) {
  WriteFile("games.csv",
            "date,team,opponent,team_score,opponent_score,venue\n"
            "2012-01-02,A,B,70,60,home\n"
            "2012-01-09,B,A,60,62,neutral\n");
  const TToolResult text = RunTool("ratings games.csv --format text");
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_NE(text.Out.find("from 2 games of 2 teams; home advantage 8.67 points (fitted)"),
            std::string::npos)
      << text.Out;
  EXPECT_NE(text.Out.find("   1  A                            0.67     2    2      0\n"),
            std::string::npos)
      << text.Out;

  const TToolResult json = RunTool("ratings games.csv --format json --home-advantage 4");
  ASSERT_EQ(json.ExitCode, 0) << json.Err;
  const nlohmann::json report = nlohmann::json::parse(json.Out);
  EXPECT_EQ(report["games"], 2);
  EXPECT_EQ(report["home_advantage"], 4.0);
  EXPECT_EQ(report["home_advantage_fitted"], false);
  // teams is the ranked table, so index 1 is the second row, B, the loser of both games.
  EXPECT_EQ(report["teams"][1]["team_name"], "B");
  EXPECT_NEAR(report["teams"][1]["rating"].get<double>(), -1.6, 1e-9);
  EXPECT_EQ(report["teams"][1]["losses"], 2);
}

TEST_F(RatingsCommandTest, BadInputIsNamedByFileAndLineAndNothingIsWritten) {
  const std::string header = "team,opponent,team_score,opponent_score,venue\n";
  struct TCase {
    std::string Rows;
    std::string Problem;
  };
  const TCase cases[] = {
      {"A,B,70,60,home\nC,C,70,60,home\n", "bad.csv:3: \"C\" plays itself"},
      {"A,B,70,6O,home\n", "bad.csv:2: the opponent_score \"6O\" is not a whole number"},
      {"A,B,70,70,home\n", "bad.csv:2: a tie, 70 to 70"},
      {"A,B,70,60,court\n", "bad.csv:2: the venue \"court\" is none of"},
  };
  WriteFile("good.csv", header + "A,B,70,60,home\n");
  for (const TCase& c : cases) {
    WriteFile("bad.csv", header + c.Rows);
    const TToolResult tool = RunTool("ratings good.csv bad.csv --output out.csv");
    EXPECT_EQ(tool.ExitCode, 1) << c.Rows;
    EXPECT_EQ(tool.Out, "");
    // rfind(prefix, 0) == 0 only checks that Err starts with the prefix. The venue case therefore
    // pins the start of the message and not the list of accepted venues that follows it.
    EXPECT_EQ(tool.Err.rfind("quintrel-sim ratings: " + c.Problem, 0), 0u) << tool.Err;
    EXPECT_FALSE(std::filesystem::exists("out.csv"));
  }
  WriteFile("bad.csv", "team,opponent,team_score,venue\nA,B,70,home\n");
  EXPECT_EQ(RunTool("ratings bad.csv").Err,
            "quintrel-sim ratings: bad.csv:1: the header has no column opponent_score\n");
  EXPECT_EQ(RunTool("ratings missing.csv").Err,
            "quintrel-sim ratings: missing.csv: cannot read: No such file or directory\n");
}

// An existing out.csv is left untouched unless --force is given. With --force the report goes only
// to the file, so stdout stays empty. A 10-point win at venue N gives ratings of +3.333 and
// -3.333.
TEST_F(RatingsCommandTest, OutputReplacesAFileOnlyWithForce) {
  WriteFile("games.csv", "team,opponent,team_score,opponent_score,venue\nA,B,70,60,N\n");
  WriteFile("out.csv", "old");
  const TToolResult refused = RunTool("ratings games.csv --output out.csv");
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Err, "quintrel-sim ratings: out.csv exists; --force replaces it\n");
  EXPECT_EQ(ReadFile("out.csv"), "old");
  const TToolResult forced = RunTool("ratings games.csv --output out.csv --force");
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
  EXPECT_EQ(forced.Out, "");
  EXPECT_EQ(ReadFile("out.csv"),
            "team_name,rating,games,wins,losses\nA,3.333,1,1,0\nB,-3.333,1,0,1\n");
}

}  // namespace
}  // namespace quintrel
