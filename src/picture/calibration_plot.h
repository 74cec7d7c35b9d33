// The calibration plot of game models: the chance each model gave its
// favourites against the share of those games the favourites won, bin by
// bin, beside the diagonal of a model whose chances come true. Laid out as a
// TPicture, so that the bracket picture's SVG writer and renderer draw it.
// Takes plain figures: the backtest that computes them (src/model) stays
// apart from the picture.
#pragma once

#include <string>
#include <vector>

#include "picture/picture_layout.h"
#include "picture/text_fit.h"

namespace quintrel {

// One bin of a model's favourites: how many games, their mean chance and the
// share of them the favourite won (both 0..1). A bin without games is not drawn.
struct TCalibrationPoint {
  int Games = 0;
  double Chance = 0;
  double Won = 0;
};

struct TCalibrationSeries {
  std::string Name;                     // UTF-8, as the legend shows it
  std::vector<TCalibrationPoint> Bins;  // by chance, lowest first
};

// What the plot shows: each model's bins, and the games and seasons they
// come from (for the subtitle).
struct TCalibrationPlot {
  int Games = 0;
  int Seasons = 0;
  std::vector<TCalibrationSeries> Series;
};

// The plot area on the page, in points, and where chances and shares lie in
// it, a little inside its edges. Both axes have the same scale, so the
// diagonal runs at 45 degrees: the chance axis runs 0.5 to 1; the share axis
// runs to 1 from 0.5, or from the tenth below the lowest share won when a
// bin's favourites won less than half. A value beyond its axis is placed at
// the nearer end, NaN at the low end.
struct TCalibrationFrame {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  double LowestShare = 0.5;  // the share at the bottom of the share axis

  double XOf(double chance) const;
  double YOf(double share) const;
};
TCalibrationFrame CalibrationFrame(const TCalibrationPlot& plot);

// Lays the plot out on a page of its own: the title and the games and
// seasons counted, the frame of CalibrationFrame with ticks and labels every
// 0.1 and the axes' titles, the dotted diagonal, each series as a line in a
// dash pattern of its own through its non-empty bins' (chance, share won)
// with a marker shape of its own (square, triangle, diamond, cross, plus,
// then again), each bin's games as a small number beside its marker (placed
// clear of the lines and of the other texts where the plot leaves room),
// and a legend right of the frame naming each series beside its line and
// marker. Every text is fitted by FitText with `measure`; a bin label's id
// is "games-S-B" and a legend name's "legend-S" (series S, bin B, from 0).
// Cannot fail.
TPicture LayoutCalibrationPlot(const TCalibrationPlot& plot, const TTextMeasure& measure);

}  // namespace quintrel
