// The output formats of `quintrel-sim backtest`, chosen by --format.
#pragma once

#include <ostream>
#include <span>
#include <vector>

#include "format_table.h"
#include "model/backtest.h"
#include "picture/calibration_plot.h"

namespace quintrel::sim_tool {

struct TBacktestOutcome {
  std::vector<TSeasonFolder> Seasons;
  TBacktest Backtest;
  TScoring Scoring;
};

using TBacktestFormat = TOutputFormat<TBacktestOutcome>;

// Every format, the default ("text") first: text, csv, json. The writers take the outcome and
// nothing else:
// - text: the overall figures per model, then per season (with the lower rank's
//   points), then the calibration bins side by side.
// - csv: `model,season,games,log_loss,brier,accuracy,points,lower_rank_points`: a
//   line per model and season, then a line per model for season `overall`
//   (its points the mean per season).
// - json: {"models": [{model, overall: {games, log_loss, brier, accuracy, points},
//   seasons: [{season, games, log_loss, brier, accuracy, points}],
//   calibration: [{low, high, games, chance, won}]}], "lower_rank_points":
//   {"overall", "seasons": [{season, points}]}, "games": [{season, table,
//   slot, team_a, team_b, winner, chance: {MODEL: p}}]}; p is A's chance.
std::span<const TBacktestFormat> BacktestFormats();

// The calibration bins of every model, by its name, for the plot
// (LayoutCalibrationPlot).
TCalibrationPlot CalibrationPlotOf(const TBacktest& backtest);

// The constants fitted on the seasons' games, one per line.
void WriteFittedConstants(std::ostream& out, const TFittedConstants& fitted, int seasons);

}  // namespace quintrel::sim_tool
