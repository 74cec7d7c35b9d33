/*
 * Turns a backtest outcome into text tables, CSV lines or one JSON line, and lists the three
 * writers in the table that --format looks up. It also supplies the fitted-constants report and
 * the conversion of calibration bins into plot series. Every writer walks backtest.Models and
 * backtest.Seasons and indexes each model's per-season scores, its points and the lower-rank
 * points by the season's position, so these vectors are read as parallel. The JSON writer also
 * names each game's teams from outcome.Seasons, chosen by the game's season index.
 */
#include "backtest_formats.h"

#include <string>

#include "data/cp1252.h"
#include "json_line.h"
#include "odds/odds_csv.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

// The figures of one score as text cells: games, log loss, Brier, accuracy.
std::vector<std::string> ScoreCells(const TForecastScore& score) {
  // Log loss and Brier are shown to 4 decimals and accuracy as a percentage to 1 decimal; for
  // example, an accuracy of 0.75 becomes "75.0%".
  return {std::to_string(score.Games), FixedText(score.MeanLogLoss(), 4),
          FixedText(score.MeanBrier(), 4), FixedText(100 * score.Accuracy(), 1) + "%"};
}

// points is a double so the integer points of a season and the overall mean per season fill the
// same field.
TJson ScoreJson(const TForecastScore& score, double points) {
  return TJson{{"games", score.Games},
               {"log_loss", score.MeanLogLoss()},
               {"brier", score.MeanBrier()},
               {"accuracy", score.Accuracy()},
               {"points", points}};
}

// The name of the record that origin holds going into the level's game.
std::string ContestantName(const TSeasonFolder& season, int level, int origin) {
  // Occupant is indexed by level - 1, and the stored name is converted to UTF-8 for the JSON
  // output.
  return Utf8OfBytes(NameOf(season.Field.Occupant[level - 1][origin]));
}

}  // namespace

void WriteFittedConstants(std::ostream& out, const TFittedConstants& fitted, int seasons) {
  // The noun follows the count: 1 gives "season", and 0 or 2 give "seasons".
  out << "Fitted by maximum likelihood on " << fitted.Games << " real games of " << seasons
      << (seasons == 1 ? " season" : " seasons") << ":\n";
  out << "seed k = " << FixedText(fitted.Slope, 4) << " (log-odds per rank of difference)\n";
  // When the rating scale was not fitted, its line gives the reason instead of a number.
  if (fitted.ScaleFitted) {
    out << "rating s = " << FixedText(fitted.Scale, 3)
        << " (rating points per unit of log-odds, for the ratings of `ratings`)\n";
  } else {
    out << "rating s: not fitted (a season has neither games.csv nor ratings.csv)\n";
  }
}

TCalibrationPlot CalibrationPlotOf(const TBacktest& backtest) {
  TCalibrationPlot plot;
  plot.Games = static_cast<int>(backtest.Games.size());
  plot.Seasons = static_cast<int>(backtest.Seasons.size());
  for (const TModelBacktest& model : backtest.Models) {
    // One series per model, in the backtest's model order; emplace_back returns the new series,
    // which is then filled in place.
    TCalibrationSeries& series = plot.Series.emplace_back();
    series.Name = ModelName(model.Model);
    for (const TCalibrationBin& bin : model.Calibration) {
      // Each point is built from games, mean chance and share won, in that order.
      series.Bins.push_back({bin.Games, bin.MeanChance(), bin.ShareWon()});
    }
  }
  return plot;
}

namespace {

void WriteBacktestText(std::ostream& out, const TBacktestOutcome& outcome) {
  const TBacktest& backtest = outcome.Backtest;
  // The games figure comes from the first model's overall score; with no models, 0 is printed
  // instead.
  const int games = backtest.Models.empty() ? 0 : backtest.Models.front().Overall.Games;
  const std::size_t seasons = backtest.Seasons.size();
  out << "Backtest on " << seasons << (seasons == 1 ? " season, " : " seasons, ") << games
      << " real games; best brackets scored " << ScoringText(outcome.Scoring) << ".\n\n";

  // The seven column specs line up with the seven header titles and with the seven cells that each
  // row helper builds.
  static constexpr TColumn kColumns[] = {
      {8, TAlign::Left},     {6, TAlign::Left, 1},  {5, TAlign::Right, 1}, {8, TAlign::Right, 1},
      {6, TAlign::Right, 1}, {8, TAlign::Right, 1}, {7, TAlign::Right, 1}};
  const std::string header[] = {"season", "model",    "games", "log loss",
                                "Brier",  "accuracy", "points"};
  out << TableRow(kColumns, header) << "\n";
  const auto write_row = [&](const std::string& season, const std::string& model,
                             const TForecastScore& score, const std::string& points) {
    std::vector<std::string> cells{season, model};
    for (std::string& cell : ScoreCells(score)) cells.push_back(std::move(cell));
    cells.push_back(points);
    out << TableRow(kColumns, cells) << "\n";
  };
  // The lower-rank row carries only the season and points, leaving the four score columns blank.
  const auto write_lower_rank = [&](const std::string& season, const std::string& points) {
    const std::string cells[] = {season, "lower rank", "", "", "", "", points};
    out << TableRow(kColumns, cells) << "\n";
  };
  // For each season there is one row per model, then the lower-rank row; the overall rows follow,
  // with points as the mean to 1 decimal.
  for (std::size_t s = 0; s < backtest.Seasons.size(); ++s) {
    const std::string season = EscapedText(backtest.Seasons[s]);
    for (const TModelBacktest& model : backtest.Models) {
      write_row(season, std::string(ModelName(model.Model)), model.Seasons[s],
                std::to_string(model.Points[s]));
    }
    write_lower_rank(season, std::to_string(backtest.LowerRankPoints[s]));
  }
  for (const TModelBacktest& model : backtest.Models) {
    write_row("overall", std::string(ModelName(model.Model)), model.Overall,
              FixedText(model.MeanPoints(), 1));
  }
  write_lower_rank("overall", FixedText(backtest.MeanLowerRankPoints(), 1));
  out << "(overall points: the mean per season)\n\n";

  out << "Calibration: games, mean chance and share won of the favourite, by its chance\n";
  // The calibration table has a chance column plus one 18-wide column per model, so its width
  // grows with the number of models.
  std::vector<TColumn> columns{{9, TAlign::Left}};
  std::vector<std::string> titles{"chance"};
  for (const TModelBacktest& model : backtest.Models) {
    columns.push_back({18, TAlign::Right, 2});
    titles.emplace_back(ModelName(model.Model));
  }
  out << TableRow(columns, titles) << "\n";
  for (int bin = 0; bin < kCalibrationBins; ++bin) {
    // The bin bounds are taken from the first model, so all models are read as sharing the same
    // Low and High at each bin index.
    const TCalibrationBin& first = backtest.Models.front().Calibration[bin];
    std::vector<std::string> cells{FixedText(first.Low, 2) + "-" + FixedText(first.High, 2)};
    for (const TModelBacktest& model : backtest.Models) {
      const TCalibrationBin& cell = model.Calibration[bin];
      // Each cell packs games, two spaces, then mean chance and share won to 3 decimals; for
      // example, 12 games at 0.734 with 8 won gives "12  0.734 0.667".
      cells.push_back(std::to_string(cell.Games) + "  " + FixedText(cell.MeanChance(), 3) + " " +
                      FixedText(cell.ShareWon(), 3));
    }
    out << TableRow(columns, cells) << "\n";
  }
}

void WriteBacktestCsv(std::ostream& out, const TBacktestOutcome& outcome) {
  const TBacktest& backtest = outcome.Backtest;
  out << "model,season,games,log_loss,brier,accuracy,points,lower_rank_points\n";
  const auto write_line = [&](const TModelBacktest& model, const std::string& season,
                              const TForecastScore& score, const std::string& points,
                              const std::string& lower_rank) {
    // Only the season name passes through CsvField; the model name and the numbers are written as
    // they are.
    out << ModelName(model.Model) << "," << CsvField(season) << "," << score.Games << ","
        << CsvFraction(score.MeanLogLoss()) << "," << CsvFraction(score.MeanBrier()) << ","
        << CsvFraction(score.Accuracy()) << "," << points << "," << lower_rank << "\n";
  };
  // The lines are grouped by model: every season of one model, then every season of the next, with
  // all the overall lines after them.
  for (const TModelBacktest& model : backtest.Models) {
    for (std::size_t s = 0; s < backtest.Seasons.size(); ++s) {
      write_line(model, backtest.Seasons[s], model.Seasons[s], std::to_string(model.Points[s]),
                 std::to_string(backtest.LowerRankPoints[s]));
    }
  }
  for (const TModelBacktest& model : backtest.Models) {
    // The overall line carries the mean points per season and the mean lower-rank points, both as
    // fractions.
    write_line(model, "overall", model.Overall, CsvFraction(model.MeanPoints()),
               CsvFraction(backtest.MeanLowerRankPoints()));
  }
}

void WriteBacktestJson(std::ostream& out, const TBacktestOutcome& outcome) {
  const TBacktest& backtest = outcome.Backtest;
  TJson models = TJson::array();
  for (const TModelBacktest& model : backtest.Models) {
    TJson seasons = TJson::array();
    for (std::size_t s = 0; s < backtest.Seasons.size(); ++s) {
      TJson season{{"season", backtest.Seasons[s]}};
      // update merges the score keys into the object that already holds "season", giving one flat
      // object per season.
      season.update(ScoreJson(model.Seasons[s], static_cast<double>(model.Points[s])));
      seasons.push_back(std::move(season));
    }
    TJson calibration = TJson::array();
    for (const TCalibrationBin& bin : model.Calibration) {
      calibration.push_back({{"low", bin.Low},
                             {"high", bin.High},
                             {"games", bin.Games},
                             {"chance", bin.MeanChance()},
                             {"won", bin.ShareWon()}});
    }
    models.push_back({{"model", ModelName(model.Model)},
                      {"overall", ScoreJson(model.Overall, model.MeanPoints())},
                      {"seasons", std::move(seasons)},
                      {"calibration", std::move(calibration)}});
  }
  TJson lower_seasons = TJson::array();
  // Lower-rank points per season, paired with the season name by index.
  for (std::size_t s = 0; s < backtest.Seasons.size(); ++s) {
    lower_seasons.push_back(
        {{"season", backtest.Seasons[s]}, {"points", backtest.LowerRankPoints[s]}});
  }
  TJson games = TJson::array();
  for (const TBacktestGame& game : backtest.Games) {
    // game.Season indexes outcome.Seasons, which reaches that season's field for the team names.
    const TSeasonFolder& season = outcome.Seasons[static_cast<std::size_t>(game.Season)];
    TJson chance = TJson::object();
    // Chances are keyed by model name, with game.Chance[m] belonging to backtest.Models[m].
    for (std::size_t m = 0; m < backtest.Models.size(); ++m) {
      chance[std::string(ModelName(backtest.Models[m].Model))] = game.Chance[m];
    }
    // The table name comes from the game's level through kLevelTable; the slot is shown counting
    // from 1; the winner is A or B by AWon.
    games.push_back({{"season", season.Name},
                     {"table", TableName(kLevelTable[game.Level])},
                     {"slot", game.Slot + 1},
                     {"team_a", ContestantName(season, game.Level, game.A)},
                     {"team_b", ContestantName(season, game.Level, game.B)},
                     {"winner", ContestantName(season, game.Level, game.AWon ? game.A : game.B)},
                     {"chance", std::move(chance)}});
  }
  const TJson report{
      {"models", std::move(models)},
      {"lower_rank_points",
       {{"overall", backtest.MeanLowerRankPoints()}, {"seasons", std::move(lower_seasons)}}},
      {"games", std::move(games)}};
  // The whole report is written as one value by WriteJsonLine.
  WriteJsonLine(out, report);
}

// Text is listed first, making it the default for FormatList and the help.
constexpr TBacktestFormat kBacktestFormats[] = {
    {"text", WriteBacktestText}, {"csv", WriteBacktestCsv}, {"json", WriteBacktestJson}};

}  // namespace

std::span<const TBacktestFormat> BacktestFormats() { return kBacktestFormats; }

}  // namespace quintrel::sim_tool
