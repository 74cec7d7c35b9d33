// `quintrel-sim backtest` on the 2012 season: figures worked out apart from
// the program (the record model's formula, the seed and rating logistic, the
// ratings from a dense solve of the season's games) for a few games and the
// season; the lower rank's points; the fit; the folders' errors; and the
// calibration plot written beside the figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "picture_checks.h"
#include "test_support.h"
#include "tool_runner.h"

namespace quintrel {
namespace {

using testing::ReadFile;
using testing::RunTool;
using testing::TToolResult;
using testing::WriteFile;

// The string literal is pasted next to other literals, so paths and whole commands are built at
// compile time.
#define SEASON_2012 QUINTREL_SOURCE_DIR "/examples/seasons/2012"

class BacktestCommandTest : public testing::TempFolderTest {
 protected:
  // A copy of the season's field and results, without its games.
  void CopySeasonWithoutGames(const std::string& folder) {
    // The copy holds only brackets.txt and results.csv: no games.csv or ratings.csv, so the rating
    // model has nothing to work from.
    std::filesystem::create_directory(folder);
    for (const char* file : {"brackets.txt", "results.csv"}) {
      WriteFile(folder + "/" + file, ReadFile(std::string(SEASON_2012 "/") + file));
    }
  }
};

TEST_F(BacktestCommandTest, GamesAndSeasonFiguresAgreeWithThoseWorkedOutByHand) {
  // The command reads the season's folder in place. The temporary folder serves only as the
  // working directory.
  const TToolResult tool = RunTool("backtest " SEASON_2012 " --format json");
  ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
  // parse throws on anything that is not JSON, which fails the test with the raw output lost, so
  // the exit code is asserted first.
  const nlohmann::json report = nlohmann::json::parse(tool.Out);

  struct TGame {
    int Index;
    const char *Table, *A, *B, *Winner;
    double Record, Seed, Rating;
  };
  // The final's records carry the five wins the Run gives on the way.
  const TGame games[] = {
      {0, "Last32", "North Carolina", "Vermont", "North Carolina", 0.9753806595361428,
       0.935776050544457, 0.9461260218136218},
      {32, "Last16", "North Carolina", "Creighton", "North Carolina", 0.8808160597311743,
       0.7773344802120034, 0.7779626506879673},
      {62, "Champion", "Kansas", "Kentucky", "Kentucky", 0.2084113092717186, 0.4554683096235948,
       0.39842296192562543},
  };
  // The size is asserted before indexing, so a short report stops here instead of reading missing
  // rows.
  ASSERT_EQ(report["games"].size(), 63u);
  for (const TGame& game : games) {
    // Indexes 0, 32 and 62 are the first Last32 game, the first Last16 game and the final, as the
    // table and slot expectations confirm.
    const nlohmann::json& row = report["games"][game.Index];
    EXPECT_EQ(row["season"], "2012");
    EXPECT_EQ(row["table"], game.Table);
    EXPECT_EQ(row["slot"], 1);
    EXPECT_EQ(row["team_a"], game.A);
    EXPECT_EQ(row["team_b"], game.B);
    EXPECT_EQ(row["winner"], game.Winner);
    EXPECT_NEAR(row["chance"]["record"].get<double>(), game.Record, 1e-12) << game.Index;
    EXPECT_NEAR(row["chance"]["seed"].get<double>(), game.Seed, 1e-12) << game.Index;
    // Ratings come from a numeric solve, so they get a looser tolerance than the closed-form
    // record and seed chances.
    EXPECT_NEAR(row["chance"]["rating"].get<double>(), game.Rating, 1e-9) << game.Index;
  }

  struct TSeason {
    const char* Model;
    double LogLoss, Brier, Accuracy;
    int FirstBinGames;
    double FirstBinWon;
  };
  // Accuracy and the share won count a chance of 0.5 (equal seeds) half.
  const TSeason seasons[] = {
      {"record", 0.5877145459466628, 0.1977937717045861, 45.0 / 63, 5, 0.4},
      {"seed", 0.5755001702793608, 0.19382066948284662, 45.5 / 63, 11, 6.5 / 11},
      {"rating", 0.5596740554453342, 0.18494437623611487, 47.0 / 63, 9, 8.0 / 9},
  };
  // Models are expected in the order record, seed, rating, matching the seasons array.
  ASSERT_EQ(report["models"].size(), 3u);
  for (std::size_t m = 0; m < 3; ++m) {
    const nlohmann::json& model = report["models"][m];
    EXPECT_EQ(model["model"], seasons[m].Model);
    // There is only one season, so its figures and the overall figures must agree.
    for (const nlohmann::json& figures : {model["overall"], model["seasons"][0]}) {
      EXPECT_EQ(figures["games"], 63);
      EXPECT_NEAR(figures["log_loss"].get<double>(), seasons[m].LogLoss, 1e-9);
      EXPECT_NEAR(figures["brier"].get<double>(), seasons[m].Brier, 1e-9);
      EXPECT_NEAR(figures["accuracy"].get<double>(), seasons[m].Accuracy, 1e-12);
    }
    const nlohmann::json& first_bin = model["calibration"][0];
    // The first calibration bin starts at 0.5. Seed's 11 games there include ties that count half,
    // giving 6.5 won.
    EXPECT_EQ(first_bin["low"], 0.5);
    EXPECT_EQ(first_bin["games"], seasons[m].FirstBinGames);
    EXPECT_NEAR(first_bin["won"].get<double>(), seasons[m].FirstBinWon, 1e-12);
    int binned = 0;
    // Summing the bins' games to 63 checks that each game lands in exactly one bin.
    for (const nlohmann::json& bin : model["calibration"]) binned += bin["games"].get<int>();
    EXPECT_EQ(binned, 63);
  }
  EXPECT_EQ(report["lower_rank_points"]["seasons"][0]["points"], 720);
  // The season's points are compared as an integer and the overall figure as a floating number.
  EXPECT_EQ(report["lower_rank_points"]["overall"], 720.0);
}

TEST_F(BacktestCommandTest, TextAndCsvGiveTheSameFigures) {
  const TToolResult text = RunTool("backtest " SEASON_2012);
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  // The text row uses fixed columns. 72.2% is seed's 45.5 of 63 rounded to one decimal.
  EXPECT_NE(text.Out.find("2012     seed      63   0.5755 0.1938    72.2%     720\n"),
            std::string::npos)
      << text.Out;
  EXPECT_NE(text.Out.find("2012     lower rank                                    720\n"),
            std::string::npos)
      << text.Out;
  const TToolResult csv = RunTool("backtest " SEASON_2012 " --format csv --model seed");
  ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
  // The CSV prints ten decimals. The overall row repeats the single season's row.
  EXPECT_EQ(csv.Out,
            "model,season,games,log_loss,brier,accuracy,points,lower_rank_points\n"
            "seed,2012,63,0.5755001703,0.1938206695,0.7222222222,720,720\n"
            "seed,overall,63,0.5755001703,0.1938206695,0.7222222222,720,720\n");
}

// Newton's method on the 63 games, worked apart from the program.
TEST_F(BacktestCommandTest, FitGivesTheMaximumLikelihoodConstants) {
  const TToolResult tool = RunTool("backtest --fit " SEASON_2012);
  ASSERT_EQ(tool.ExitCode, 0) << tool.Err;
  // The trailing space checks that the printed constant ends after these digits.
  EXPECT_NE(tool.Out.find("seed k = 0.1493 "), std::string::npos) << tool.Out;
  EXPECT_NE(tool.Out.find("rating s = 6.423 "), std::string::npos) << tool.Out;
}

TEST_F(BacktestCommandTest, RatingsFileInsteadOfGamesAndFoldersThatLackWhatAModelNeeds) {
  CopySeasonWithoutGames("bare");
  // Only the rating model is asked for, and it cannot run without games or ratings, so the command
  // exits 1.
  const TToolResult refused = RunTool("backtest bare --model rating");
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Err,
            "quintrel-sim backtest: bare: has neither games.csv nor ratings.csv for the rating "
            "model\n");
  const TToolResult bare = RunTool("backtest bare --format json");
  ASSERT_EQ(bare.ExitCode, 0) << bare.Err;
  // Without --model, the two models that the folder supports still run.
  EXPECT_EQ(nlohmann::json::parse(bare.Out)["models"].size(), 2u);

  // The ratings of `ratings` in a file give the same chances to 3 decimals.
  ASSERT_EQ(RunTool("ratings " SEASON_2012 "/games.csv --output bare/ratings.csv").ExitCode, 0);
  const TToolResult rated = RunTool("backtest bare --model rating --format json");
  ASSERT_EQ(rated.ExitCode, 0) << rated.Err;
  // This tolerance is far looser than the 1e-9 used when the ratings come from games.csv.
  EXPECT_NEAR(nlohmann::json::parse(rated.Out)["games"][0]["chance"]["rating"].get<double>(),
              0.9461260218136218, 1e-5);

  // With results.csv gone, every model lacks outcomes and the folder is refused.
  std::filesystem::remove("bare/results.csv");
  const TToolResult no_results = RunTool("backtest bare");
  EXPECT_EQ(no_results.ExitCode, 1);
  EXPECT_NE(no_results.Err.find("bare/results.csv: cannot read"), std::string::npos)
      << no_results.Err;
}

TEST_F(BacktestCommandTest, PictureIsTheCalibrationPlotInTheFormatOfItsExtension) {
  // This run without a picture gives the standard output that the picture runs are compared with.
  const TToolResult plain = RunTool("backtest " SEASON_2012);
  ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
  WriteFile("plot.svg", "an older file");  // replaced, as picture replaces its output
  const TToolResult svg = RunTool("backtest " SEASON_2012 " --picture plot.svg");
  ASSERT_EQ(svg.ExitCode, 0) << svg.Err;
  EXPECT_EQ(svg.Out, plain.Out);  // the figures still go to standard output
  EXPECT_EQ(svg.Err, "");
  const testing::TSvgDocument document = testing::ParseSvg(ReadFile("plot.svg"));
  ASSERT_TRUE(document.WellFormed) << document.Error;
  for (const char* model : {"record", "seed", "rating"}) {
    // Each model's name must appear exactly once in the picture.
    EXPECT_EQ(document.Count(model), 1) << model;
  }
  // The record model's first bin (5 games) beside its marker.
  const testing::TSvgText* games = document.Find("games-0-0");
  ASSERT_NE(games, nullptr);
  EXPECT_EQ(games->Text, "5");

  const TToolResult seed = RunTool("backtest " SEASON_2012 " --model seed --picture seed.svg");
  ASSERT_EQ(seed.ExitCode, 0) << seed.Err;
  const testing::TSvgDocument one = testing::ParseSvg(ReadFile("seed.svg"));
  EXPECT_EQ(one.Count("seed"), 1);
  // With --model seed, only that model's name appears in the picture.
  EXPECT_EQ(one.Count("record"), 0);

  const struct {
    const char* File;
    const char* Start;
  } drawn[] = {{"plot.pdf", "%PDF-"}, {"plot.PNG", "\x89PNG"}};
  for (const auto& file : drawn) {
    SCOPED_TRACE(file.File);
    ASSERT_EQ(RunTool(std::string("backtest " SEASON_2012 " --format csv --picture ") + file.File)
                  .ExitCode,
              0);
    // --format csv changes standard output, not the picture's format, which follows the extension.
    EXPECT_TRUE(ReadFile(file.File).starts_with(file.Start));
  }
}

TEST_F(BacktestCommandTest, APictureThatCannotBeWrittenIsOneLineAndNoFile) {
  const struct {
    const char* Args;
    const char* Err;  // the start of stderr
    // True only when the figures reach standard output before the picture fails.
    bool Figures;     // written to standard output all the same
  } cases[] = {
      {" --picture plot.jpg",
       "quintrel-sim backtest: --picture: 'plot.jpg' does not end in .svg, .pdf or .png\n"
       "Try 'quintrel-sim backtest --help'",
       false},
      {" --picture plot.svg --fit",
       "quintrel-sim backtest: --fit and --picture cannot be used together\n", false},
      {" --picture missing/plot.svg", "quintrel-sim backtest: missing/plot.svg: File not found\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    const TToolResult result = RunTool(std::string("backtest " SEASON_2012) + c.Args);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.starts_with(c.Err)) << result.Err;
    EXPECT_EQ(result.Out.starts_with("Backtest"), c.Figures) << result.Out;
    // The folder must stay empty after every case, so a failed picture leaves no partial file.
    EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace quintrel
