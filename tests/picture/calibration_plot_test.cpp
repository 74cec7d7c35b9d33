// The calibration plot's layout: each non-empty bin drawn where its chance
// and share put it inside the frame, with its games beside it; empty bins
// left out of the series' line; the diagonal; a legend entry and a marker
// shape per series; texts that neither overlap nor leave the page.
#include "picture/calibration_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "picture/picture_svg.h"
#include "picture_checks.h"

namespace quintrel {
namespace {

using testing::THalfEmMeasure;

// The ten development seasons as the backtest bins them (the seed model has
// no favourite above 0.95).
const TCalibrationPlot kTenSeasons = {630,
                                      10,
                                      {{"record",
                                        {{37, 0.527, 0.514},
                                         {38, 0.578, 0.500},
                                         {58, 0.621, 0.552},
                                         {38, 0.673, 0.474},
                                         {59, 0.726, 0.729},
                                         {68, 0.775, 0.676},
                                         {62, 0.823, 0.694},
                                         {85, 0.875, 0.741},
                                         {91, 0.924, 0.890},
                                         {94, 0.973, 0.936}}},
                                       {"seed",
                                        {{118, 0.542, 0.496},
                                         {17, 0.588, 0.588},
                                         {83, 0.631, 0.639},
                                         {32, 0.671, 0.750},
                                         {71, 0.712, 0.676},
                                         {66, 0.777, 0.727},
                                         {112, 0.817, 0.768},
                                         {51, 0.877, 0.902},
                                         {80, 0.923, 0.975},
                                         {0, 0, 0}}},
                                       {"rating",
                                        {{75, 0.525, 0.680},
                                         {68, 0.574, 0.500},
                                         {75, 0.625, 0.640},
                                         {68, 0.677, 0.559},
                                         {73, 0.724, 0.699},
                                         {67, 0.772, 0.776},
                                         {58, 0.824, 0.845},
                                         {52, 0.872, 0.904},
                                         {46, 0.926, 0.935},
                                         {48, 0.973, 0.979}}}}};

struct TCase {
  const char* Name;
  TCalibrationPlot Plot;
  double LowestShare;
};

const TCase kCases[] = {
    {"ten seasons", kTenSeasons, 0.4},
    {"one season, empty bins between, a bin won by no favourite",
     {63,
      1,
      {{"seed",
        {{5, 0.53, 0.4}, {0, 0, 0}, {3, 0.63, 0}, {0, 0, 0}, {6, 0.72, 1}, {8, 0.97, 0.875}}}}},
     0},
    {"shares 0.5 and up; a share of exactly 0.3 keeps 0.3 at the bottom",
     {20, 2, {{"rating", {{10, 0.55, 0.5}, {10, 0.95, 1}}}, {"seed", {{4, 0.6, 0.3}}}}},
     0.3},
    {"chances at both ends of the axis", {12, 1, {{"record", {{6, 0.5, 0.5}, {6, 1, 1}}}}}, 0.5},
    {"a series without games, a name too long for the legend",
     {9,
      1,
      {{"record", {{0, 0, 0}, {0, 0, 0}}},
       {"a model with a name far too long for the legend to hold", {{9, 0.8, 0.9}}}}},
     0.5},
    {"no series", {0, 0, {}}, 0.5},
};

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The lines with both ends within `radius` of the point: its marker.
std::vector<TPictureLine> LinesAround(const TPicture& picture, double x, double y, double radius) {
  std::vector<TPictureLine> lines;
  for (const TPictureLine& line : picture.Lines) {
    if (Distance(line.X1, line.Y1, x, y) <= radius && Distance(line.X2, line.Y2, x, y) <= radius) {
      lines.push_back(line);
    }
  }
  return lines;
}

// A marker's strokes relative to its centre, rounded and in one order: the
// same for the same shape wherever it is drawn.
std::set<std::vector<long>> ShapeOf(const std::vector<TPictureLine>& lines, double x, double y) {
  std::set<std::vector<long>> shape;
  for (const TPictureLine& line : lines) {
    std::vector<long> a = {std::lround((line.X1 - x) * 10), std::lround((line.Y1 - y) * 10)};
    std::vector<long> b = {std::lround((line.X2 - x) * 10), std::lround((line.Y2 - y) * 10)};
    if (b < a) std::swap(a, b);
    a.insert(a.end(), b.begin(), b.end());
    shape.insert(a);
  }
  return shape;
}

// Whether a line passes through the box: points along it, every tenth of a
// point, widened by half its width.
bool Crosses(const TPictureLine& line, const TPictureText& text) {
  const double length = Distance(line.X1, line.Y1, line.X2, line.Y2);
  const int steps = std::max(1, static_cast<int>(length * 10));
  const double half = kLineWidth / 2;
  for (int i = 0; i <= steps; ++i) {
    const double x = line.X1 + (line.X2 - line.X1) * i / steps;
    const double y = line.Y1 + (line.Y2 - line.Y1) * i / steps;
    if (x > text.Left() - half && x < text.Left() + text.Width + half && y > text.Top() - half &&
        y < text.Bottom() + half) {
      return true;
    }
  }
  return false;
}

std::map<std::string, const TPictureText*> TextsById(const TPicture& picture) {
  std::map<std::string, const TPictureText*> by_id;
  for (const TPictureText& text : picture.Texts) {
    if (!text.Id.empty()) {
      EXPECT_TRUE(by_id.emplace(text.Id, &text).second) << text.Id;
    }
  }
  return by_id;
}

std::string GamesId(std::size_t series, std::size_t bin) {
  return "games-" + std::to_string(series) + "-" + std::to_string(bin);
}

TEST(CalibrationPlotTest, EveryBinWithGamesIsAMarkerInsideTheFrameWithItsGamesBesideIt) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TPicture picture = LayoutCalibrationPlot(c.Plot, THalfEmMeasure());
    const TCalibrationFrame frame = CalibrationFrame(c.Plot);
    EXPECT_DOUBLE_EQ(frame.LowestShare, c.LowestShare);
    // One scale on both axes: the diagonal at 45 degrees.
    EXPECT_NEAR(frame.XOf(1) - frame.XOf(0.5), frame.YOf(0.5) - frame.YOf(1), 1e-9);
    const auto by_id = TextsById(picture);
    std::size_t labels = 0;
    for (std::size_t s = 0; s < c.Plot.Series.size(); ++s) {
      const std::vector<TCalibrationPoint>& bins = c.Plot.Series[s].Bins;
      for (std::size_t b = 0; b < bins.size(); ++b) {
        SCOPED_TRACE(GamesId(s, b));
        const auto label = by_id.find(GamesId(s, b));
        if (bins[b].Games == 0) {
          EXPECT_EQ(label, by_id.end());
          continue;
        }
        ++labels;
        const double x = frame.XOf(bins[b].Chance);
        const double y = frame.YOf(bins[b].Won);
        EXPECT_GT(x, frame.Left + 4);
        EXPECT_LT(x, frame.Right - 4);
        EXPECT_GT(y, frame.Top + 4);
        EXPECT_LT(y, frame.Bottom - 4);
        EXPECT_GE(LinesAround(picture, x, y, 4.5).size(), 2u);
        ASSERT_NE(label, by_id.end());
        const TPictureText& text = *label->second;
        EXPECT_EQ(text.Text, std::to_string(bins[b].Games));
        EXPECT_GE(text.Left(), frame.Left);
        EXPECT_LE(text.Left() + text.Width, frame.Right);
        EXPECT_GE(text.Top(), frame.Top);
        EXPECT_LE(text.Bottom(), frame.Bottom);
        // Beside its marker: the box's nearest point within a few points.
        const double dx = std::max({text.Left() - x, 0.0, x - text.Left() - text.Width});
        const double dy = std::max({text.Top() - y, 0.0, y - text.Bottom()});
        EXPECT_LT(std::hypot(dx, dy), 7);
      }
    }
    const auto all_labels =
        static_cast<std::size_t>(std::count_if(by_id.begin(), by_id.end(), [](const auto& entry) {
          return entry.first.starts_with("games-");
        }));
    EXPECT_EQ(all_labels, labels);
  }
}

TEST(CalibrationPlotTest, TextsNeitherOverlapNorLeaveThePageAndTheTenSeasonsLabelsMeetNoLine) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    TPicture picture = LayoutCalibrationPlot(c.Plot, THalfEmMeasure());
    const TCalibrationFrame frame = CalibrationFrame(c.Plot);
    EXPECT_GT(picture.Width, frame.Right);
    EXPECT_GT(picture.Height, frame.Bottom);
    if (&c == &kCases[0]) {
      // The real figures leave room beside every marker.
      for (const TPictureText& text : picture.Texts) {
        if (!text.Id.starts_with("games-")) continue;
        for (const TPictureLine& line : picture.Lines) {
          EXPECT_FALSE(Crosses(line, text))
              << text.Id << " meets the line from (" << line.X1 << ", " << line.Y1 << ")";
        }
      }
    }
    // The lines cross the plot by design; among texts and against the page:
    picture.Lines.clear();
    const std::vector<std::string> faults = testing::LayoutFaults(picture);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
  }
}

// The diagonal is dotted from (0.5, 0.5) to (1, 1): short lines on it, from
// one end to the other.
TEST(CalibrationPlotTest, TheDiagonalRunsFromCornerToCorner) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TPicture picture = LayoutCalibrationPlot(c.Plot, THalfEmMeasure());
    const TCalibrationFrame frame = CalibrationFrame(c.Plot);
    const double x0 = frame.XOf(0.5), y0 = frame.YOf(0.5);
    const double x1 = frame.XOf(1), y1 = frame.YOf(1);
    const auto on_diagonal = [&](double x, double y) {
      // Distance from the diagonal's line, and within its ends.
      const double across =
          std::abs((x - x0) * (y1 - y0) - (y - y0) * (x1 - x0)) / Distance(x0, y0, x1, y1);
      return across < 0.01 && x >= x0 - 0.01 && x <= x1 + 0.01;
    };
    double drawn = 0, first = x1, last = x0;
    for (const TPictureLine& line : picture.Lines) {
      if (!on_diagonal(line.X1, line.Y1) || !on_diagonal(line.X2, line.Y2)) continue;
      drawn += Distance(line.X1, line.Y1, line.X2, line.Y2);
      first = std::min({first, line.X1, line.X2});
      last = std::max({last, line.X1, line.X2});
    }
    EXPECT_NEAR(first, x0, 0.01);
    EXPECT_GT(last, x1 - 5);
    EXPECT_GT(drawn, 0.15 * Distance(x0, y0, x1, y1));
  }
}

TEST(CalibrationPlotTest, EachSeriesHasItsLegendEntryAndAMarkerShapeOfItsOwn) {
  TCalibrationPlot plot{5, 1, {}};
  const char* const names[] = {"record", "seed", "rating", "fourth", "fifth", "sixth"};
  // One bin each, far apart and off the diagonal, so that every marker stands alone.
  for (std::size_t s = 0; s < std::size(names); ++s) {
    plot.Series.push_back({names[s], {{1, 0.55 + 0.08 * static_cast<double>(s), 0.6}}});
  }
  const TPicture picture = LayoutCalibrationPlot(plot, THalfEmMeasure());
  const TCalibrationFrame frame = CalibrationFrame(plot);
  const auto by_id = TextsById(picture);
  std::vector<std::set<std::vector<long>>> shapes;
  for (std::size_t s = 0; s < std::size(names); ++s) {
    SCOPED_TRACE(names[s]);
    const auto legend = by_id.find("legend-" + std::to_string(s));
    ASSERT_NE(legend, by_id.end());
    EXPECT_EQ(legend->second->Text, names[s]);
    EXPECT_GT(legend->second->Left(), frame.Right);
    const double x = frame.XOf(plot.Series[s].Bins[0].Chance);
    const double y = frame.YOf(0.6);
    shapes.push_back(ShapeOf(LinesAround(picture, x, y, 4.5), x, y));
    EXPECT_GE(shapes.back().size(), 2u);
  }
  // Five shapes, then the first again.
  for (std::size_t s = 0; s < 5; ++s) {
    for (std::size_t t = s + 1; t < 5; ++t) EXPECT_NE(shapes[s], shapes[t]) << s << " " << t;
  }
  EXPECT_EQ(shapes[5], shapes[0]);
  const auto legends =
      static_cast<std::size_t>(std::count_if(by_id.begin(), by_id.end(), [](const auto& entry) {
        return entry.first.starts_with("legend-");
      }));
  EXPECT_EQ(legends, std::size(names));
}

// A series' line joins its bins with games in order, passing over an empty
// one instead of dropping to a point of no games.
TEST(CalibrationPlotTest, TheLineSkipsEmptyBins) {
  const TCase& c = kCases[1];
  const TPicture picture = LayoutCalibrationPlot(c.Plot, THalfEmMeasure());
  const TCalibrationFrame frame = CalibrationFrame(c.Plot);
  const std::vector<TCalibrationPoint>& bins = c.Plot.Series[0].Bins;
  const auto joined = [&](std::size_t a, std::size_t b) {
    const double ax = frame.XOf(bins[a].Chance), ay = frame.YOf(bins[a].Won);
    const double bx = frame.XOf(bins[b].Chance), by = frame.YOf(bins[b].Won);
    return std::any_of(picture.Lines.begin(), picture.Lines.end(), [&](const TPictureLine& l) {
      return Distance(l.X1, l.Y1, ax, ay) < 6 && Distance(l.X2, l.Y2, bx, by) < 6;
    });
  };
  EXPECT_TRUE(joined(0, 2));
  EXPECT_TRUE(joined(2, 4));
  EXPECT_TRUE(joined(4, 5));
  EXPECT_FALSE(joined(0, 4));
  // Nothing is drawn at the chance axis's start for the empty bins (chance 0).
  EXPECT_TRUE(LinesAround(picture, frame.XOf(0), frame.YOf(0), 3).empty());
}

TEST(CalibrationPlotTest, SvgHoldsTheLegendAndTheTitles) {
  const testing::TSvgDocument svg =
      testing::ParseSvg(PictureSvg(LayoutCalibrationPlot(kTenSeasons, THalfEmMeasure())));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  // The ticks 0.5 to 1.0 on both axes, the share axis down to 0.4.
  const struct {
    const char* Text;
    int Count;
  } texts[] = {{"record", 1}, {"seed", 1}, {"rating", 1}, {"Calibration", 1},
               {"0.4", 1},    {"0.5", 2},  {"1.0", 2},    {"0.3", 0}};
  for (const auto& text : texts) EXPECT_EQ(svg.Count(text.Text), text.Count) << text.Text;
  EXPECT_TRUE(std::any_of(svg.Texts.begin(), svg.Texts.end(), [](const testing::TSvgText& t) {
    return t.Text.starts_with("630 games of 10 seasons");
  }));
}

}  // namespace
}  // namespace quintrel
