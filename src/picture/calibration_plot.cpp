#include "picture/calibration_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "picture/picture_bracket.h"
#include "quintrel/version.h"

namespace quintrel {

namespace {

// Page and plot, in points.
constexpr double kMargin = 20;
constexpr double kUnit = 800;       // the length of a chance or share of 1 on either axis
constexpr double kFrameTop = 84;    // below the title, the subtitle and the share axis's title
constexpr double kTickZone = 34;    // left of the frame: the share ticks and their labels
constexpr double kBelowFrame = 44;  // the chance ticks, their labels, the axis title, the footer
constexpr double kLegendGap = 24;   // between the frame and the legend
constexpr double kLegendWidth = 130;
constexpr double kLegendRow = 18;
constexpr double kLegendSample = 30;  // the line drawn before a series' name
constexpr double kInset =
    8;  // between the frame and the values at its edges, so no marker meets it
constexpr double kTick = 4;
constexpr double kMarker = 3.2;  // a marker's radius
constexpr double kClear = 1.5;   // between a marker and the lines or texts beside it

constexpr TFontStyle kTitleFont{14, true};
constexpr TFontStyle kSubtitleFont{8, false};
constexpr TFontStyle kAxisTitleFont{8, false};
constexpr TFontStyle kTickFont{7, false};
constexpr TFontStyle kLegendFont{8, false};
constexpr TFontStyle kGamesFont{6, false};
constexpr TFontStyle kFooterFont{6, false};

// A baseline this many ems below a centre line centres a text's digits on it.
constexpr double kCentring = 0.35;

// A dash pattern: on, off, on, off in points; all 0 draws a whole line.
using TDash = std::array<double, 4>;
constexpr TDash kSolid{};
constexpr TDash kDiagonalDash{1, 4, 1, 4};

// A marker's strokes in radii about its centre (y down).
struct TStroke {
  double X1, Y1, X2, Y2;
};
struct TMarkerShape {
  int Strokes;
  std::array<TStroke, 4> Stroke;
};

constexpr double kSq = 0.85;  // a square's half side, so that its area matches the others'
constexpr TMarkerShape kSquare{4,
                               {{{-kSq, -kSq, kSq, -kSq},
                                 {kSq, -kSq, kSq, kSq},
                                 {kSq, kSq, -kSq, kSq},
                                 {-kSq, kSq, -kSq, -kSq}}}};
constexpr TMarkerShape kTriangle{
    3, {{{0, -1.2, 1.04, 0.6}, {1.04, 0.6, -1.04, 0.6}, {-1.04, 0.6, 0, -1.2}, {}}}};
constexpr TMarkerShape kDiamond{
    4, {{{0, -1.15, 1.15, 0}, {1.15, 0, 0, 1.15}, {0, 1.15, -1.15, 0}, {-1.15, 0, 0, -1.15}}}};
constexpr TMarkerShape kCross{2, {{{-kSq, -kSq, kSq, kSq}, {-kSq, kSq, kSq, -kSq}, {}, {}}}};
constexpr TMarkerShape kPlus{2, {{{-1.1, 0, 1.1, 0}, {0, -1.1, 0, 1.1}, {}, {}}}};

struct TSeriesStyle {
  const TMarkerShape* Marker;
  TDash Dash;
};

// The series take these in turn, and again from the first after the last.
constexpr TSeriesStyle kSeriesStyles[] = {
    {&kSquare, kSolid},        {&kTriangle, {5, 3, 5, 3}},     {&kDiamond, {6, 2, 1.5, 2}},
    {&kCross, {12, 3, 12, 3}}, {&kPlus, {1.5, 1.5, 1.5, 1.5}},
};

const TSeriesStyle& StyleOf(std::size_t series) {
  return kSeriesStyles[series % std::size(kSeriesStyles)];
}

struct TPoint {
  double X, Y;
};

// A text's box as TPictureText inks it.
struct TBox {
  double Left, Top, Right, Bottom;
};

TBox BoxOf(const TPictureText& text) {
  return {text.Left(), text.Top(), text.Left() + text.Width, text.Bottom()};
}

bool BoxesMeet(const TBox& a, const TBox& b) {
  return std::min(a.Right, b.Right) > std::max(a.Left, b.Left) &&
         std::min(a.Bottom, b.Bottom) > std::max(a.Top, b.Top);
}

// Whether the line, widened by its own width, crosses the box: the line
// clipped to the widened box (Liang and Barsky) leaves something.
bool LineMeetsBox(const TPictureLine& line, const TBox& box) {
  const double half = kLineWidth / 2;
  const double dx = line.X2 - line.X1;
  const double dy = line.Y2 - line.Y1;
  const std::array<double, 4> p = {-dx, dx, -dy, dy};
  const std::array<double, 4> q = {line.X1 - (box.Left - half), (box.Right + half) - line.X1,
                                   line.Y1 - (box.Top - half), (box.Bottom + half) - line.Y1};
  double enter = 0;
  double leave = 1;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

std::string Tenths(int tenths) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d.%d", tenths / 10, tenths % 10);
  return buffer;
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

double Clamped(double value, double low, double high) {
  return std::isnan(value) ? low : std::clamp(value, low, high);
}

class TPlotLayout {
 public:
  TPlotLayout(const TCalibrationPlot& plot, const TTextMeasure& measure)
      : plot_(plot), measure_(measure), frame_(CalibrationFrame(plot)) {
    legend_ = frame_.Right + kLegendGap;
    picture_.Width = legend_ + kLegendWidth + kMargin;
    picture_.Height = frame_.Bottom + kBelowFrame + kMargin;
  }

  TPicture Build() {
    Frame();
    Diagonal();
    std::vector<std::vector<TPoint>> points(plot_.Series.size());
    for (std::size_t s = 0; s < plot_.Series.size(); ++s) points[s] = Series(s);
    Legend();
    Titles();
    // The bins' games last, placed clear of every line and text before them.
    for (std::size_t s = 0; s < plot_.Series.size(); ++s) GamesLabels(s, points[s]);
    return std::move(picture_);
  }

 private:
  void Line(double x1, double y1, double x2, double y2) {
    picture_.Lines.push_back({x1, y1, x2, y2});
  }

  void Dashed(TPoint from, TPoint to, const TDash& dash) {
    if (dash[0] == 0) {
      Line(from.X, from.Y, to.X, to.Y);
      return;
    }
    const double length = std::hypot(to.X - from.X, to.Y - from.Y);
    if (length <= 0) return;
    const auto at = [&](double along) {
      return TPoint{from.X + (to.X - from.X) * along / length,
                    from.Y + (to.Y - from.Y) * along / length};
    };
    double along = 0;
    for (std::size_t k = 0; along < length; k += 2) {
      const double end = std::min(along + dash[k % 4], length);
      const TPoint a = at(along);
      const TPoint b = at(end);
      Line(a.X, a.Y, b.X, b.Y);
      along = end + dash[(k + 1) % 4];
    }
  }

  // The line from one marker to the next, stopping short of both.
  void Between(TPoint from, TPoint to, const TDash& dash) {
    const double length = std::hypot(to.X - from.X, to.Y - from.Y);
    const double gap = kMarker + kClear;
    if (length <= 2 * gap) return;
    const double ux = (to.X - from.X) / length;
    const double uy = (to.Y - from.Y) / length;
    Dashed({from.X + ux * gap, from.Y + uy * gap}, {to.X - ux * gap, to.Y - uy * gap}, dash);
  }

  void Marker(TPoint centre, const TMarkerShape& shape) {
    for (int i = 0; i < shape.Strokes; ++i) {
      const TStroke& s = shape.Stroke[static_cast<std::size_t>(i)];
      Line(centre.X + s.X1 * kMarker, centre.Y + s.Y1 * kMarker, centre.X + s.X2 * kMarker,
           centre.Y + s.Y2 * kMarker);
    }
  }

  TPictureText* Text(std::string_view utf8, double x, double y, TTextAnchor anchor, TFontStyle font,
                     double max_width, TInk ink = TInk::Text) {
    std::optional<TPictureText> text =
        FittedText(utf8, x, y, anchor, font, max_width, measure_, ink);
    if (!text) return nullptr;
    picture_.Texts.push_back(std::move(*text));
    return &picture_.Texts.back();
  }

  void Frame() {
    Line(frame_.Left, frame_.Top, frame_.Right, frame_.Top);
    Line(frame_.Right, frame_.Top, frame_.Right, frame_.Bottom);
    Line(frame_.Right, frame_.Bottom, frame_.Left, frame_.Bottom);
    Line(frame_.Left, frame_.Bottom, frame_.Left, frame_.Top);
    for (int tenths = 5; tenths <= 10; ++tenths) {
      const double x = frame_.XOf(tenths / 10.0);
      Line(x, frame_.Bottom, x, frame_.Bottom + kTick);
      Text(Tenths(tenths), x, frame_.Bottom + kTick + 2 + kTickFont.Size, TTextAnchor::Middle,
           kTickFont, kTickZone);
    }
    const int lowest = static_cast<int>(std::lround(frame_.LowestShare * 10));
    for (int tenths = lowest; tenths <= 10; ++tenths) {
      const double y = frame_.YOf(tenths / 10.0);
      Line(frame_.Left - kTick, y, frame_.Left, y);
      Text(Tenths(tenths), frame_.Left - kTick - 2, y + kCentring * kTickFont.Size,
           TTextAnchor::End, kTickFont, kTickZone - kTick - 4);
    }
  }

  void Diagonal() {
    Dashed({frame_.XOf(0.5), frame_.YOf(0.5)}, {frame_.XOf(1), frame_.YOf(1)}, kDiagonalDash);
  }

  // The series' line and markers; returns the markers' centres by bin (an
  // empty bin's is not used).
  std::vector<TPoint> Series(std::size_t series) {
    const TSeriesStyle& style = StyleOf(series);
    const std::vector<TCalibrationPoint>& bins = plot_.Series[series].Bins;
    std::vector<TPoint> centres(bins.size());
    const TPoint* last = nullptr;
    for (std::size_t b = 0; b < bins.size(); ++b) {
      if (bins[b].Games <= 0) continue;
      centres[b] = {frame_.XOf(bins[b].Chance), frame_.YOf(bins[b].Won)};
      if (last != nullptr) Between(*last, centres[b], style.Dash);
      Marker(centres[b], *style.Marker);
      last = &centres[b];
    }
    return centres;
  }

  void LegendSample(double baseline, const TDash& dash, const TMarkerShape* marker) {
    const double y = baseline - kCentring * kLegendFont.Size;
    const double middle = legend_ + kLegendSample / 2;
    if (marker == nullptr) {
      Dashed({legend_, y}, {legend_ + kLegendSample, y}, dash);
      return;
    }
    const double gap = kMarker + kClear;
    Dashed({legend_, y}, {middle - gap, y}, dash);
    Dashed({middle + gap, y}, {legend_ + kLegendSample, y}, dash);
    Marker({middle, y}, *marker);
  }

  void Legend() {
    const double text_x = legend_ + kLegendSample + 6;
    const double room = picture_.Width - kMargin - text_x;
    double baseline = frame_.Top + 12;
    for (std::size_t s = 0; s < plot_.Series.size(); ++s, baseline += kLegendRow) {
      const TSeriesStyle& style = StyleOf(s);
      LegendSample(baseline, style.Dash, style.Marker);
      if (TPictureText* name = Text(DrawableText(plot_.Series[s].Name), text_x, baseline,
                                    TTextAnchor::Start, kLegendFont, room)) {
        name->Id = "legend-" + std::to_string(s);
      }
    }
    baseline += kLegendRow / 2;
    LegendSample(baseline, kDiagonalDash, nullptr);
    Text("chance = share won", text_x, baseline, TTextAnchor::Start, kLegendFont, room);
    baseline += kLegendRow;
    Text("12", legend_ + kLegendSample / 2, baseline, TTextAnchor::Middle, kGamesFont,
         kLegendSample, TInk::Faint);
    Text("games in the bin", text_x, baseline, TTextAnchor::Start, kLegendFont, room);
  }

  void Titles() {
    const double middle = picture_.Width / 2;
    const double room = picture_.Width - 2 * kMargin;
    Text("Calibration", middle, kMargin + kTitleFont.Size, TTextAnchor::Middle, kTitleFont, room);
    Text(Counted(plot_.Games, "game", "games") + " of " +
             Counted(plot_.Seasons, "season", "seasons") +
             ": the chance given to each game's favourite against the share of those games it won",
         middle, kMargin + kTitleFont.Size + 14, TTextAnchor::Middle, kSubtitleFont, room,
         TInk::Faint);
    const double width = frame_.Right - frame_.Left;
    Text("Share of the games the favourite won", frame_.Left - kTickZone, frame_.Top - 10,
         TTextAnchor::Start, kAxisTitleFont, width + kTickZone);
    Text("Chance given to the favourite", (frame_.Left + frame_.Right) / 2, frame_.Bottom + 32,
         TTextAnchor::Middle, kAxisTitleFont, width);
    Text(std::string("Quintrel ") + kVersion, middle, picture_.Height - kMargin + 2,
         TTextAnchor::Middle, kFooterFont, room, TInk::Faint);
  }

  // How many lines and texts a label would meet where it stands; a label
  // outside the frame meets everything.
  std::size_t Conflicts(const TPictureText& label) const {
    const TBox box = BoxOf(label);
    if (box.Left < frame_.Left + kClear || box.Right > frame_.Right - kClear ||
        box.Top < frame_.Top + kClear || box.Bottom > frame_.Bottom - kClear) {
      return picture_.Lines.size() + picture_.Texts.size() + 1;
    }
    std::size_t count = 0;
    for (const TPictureLine& line : picture_.Lines) count += LineMeetsBox(line, box) ? 1 : 0;
    for (const TPictureText& text : picture_.Texts) count += BoxesMeet(BoxOf(text), box) ? 1 : 0;
    return count;
  }

  // Each bin's games beside its marker: the first place around it that
  // meets nothing, else the one that meets least.
  void GamesLabels(std::size_t series, const std::vector<TPoint>& centres) {
    const std::vector<TCalibrationPoint>& bins = plot_.Series[series].Bins;
    for (std::size_t b = 0; b < bins.size(); ++b) {
      if (bins[b].Games <= 0) continue;
      std::optional<TPictureText> label =
          FittedText(std::to_string(bins[b].Games), 0, 0, TTextAnchor::Start, kGamesFont,
                     frame_.Right - frame_.Left, measure_, TInk::Faint);
      if (!label) continue;
      label->Id = "games-" + std::to_string(series) + "-" + std::to_string(b);
      const TPoint c = centres[b];
      const double d = kMarker + kClear;
      const double size = label->Font.Size;
      const double up = c.Y - d - size / 4;  // baselines that keep the box clear of the marker
      const double down = c.Y + d + size;
      const double level = c.Y + kCentring * size;
      const struct {
        double X, Y;
        TTextAnchor Anchor;
      } places[] = {
          {c.X + d, level, TTextAnchor::Start}, {c.X - d, level, TTextAnchor::End},
          {c.X, up, TTextAnchor::Middle},       {c.X, down, TTextAnchor::Middle},
          {c.X + d, up, TTextAnchor::Start},    {c.X + d, down, TTextAnchor::Start},
          {c.X - d, up, TTextAnchor::End},      {c.X - d, down, TTextAnchor::End},
      };
      TPictureText best = *label;
      std::size_t fewest = SIZE_MAX;
      for (const auto& place : places) {
        label->X = place.X;
        label->Y = place.Y;
        label->Anchor = place.Anchor;
        const std::size_t conflicts = Conflicts(*label);
        if (conflicts < fewest) {
          fewest = conflicts;
          best = *label;
        }
        if (conflicts == 0) break;
      }
      picture_.Texts.push_back(std::move(best));
    }
  }

  const TCalibrationPlot& plot_;
  const TTextMeasure& measure_;
  const TCalibrationFrame frame_;
  TPicture picture_;
  double legend_ = 0;  // the legend's left edge
};

}  // namespace

double TCalibrationFrame::XOf(double chance) const {
  return Left + kInset + (Clamped(chance, 0.5, 1) - 0.5) * kUnit;
}

double TCalibrationFrame::YOf(double share) const {
  return Bottom - kInset - (Clamped(share, LowestShare, 1) - LowestShare) * kUnit;
}

TCalibrationFrame CalibrationFrame(const TCalibrationPlot& plot) {
  double lowest = 0.5;
  for (const TCalibrationSeries& series : plot.Series) {
    for (const TCalibrationPoint& bin : series.Bins) {
      if (bin.Games > 0) lowest = std::min(lowest, Clamped(bin.Won, 0, 1));
    }
  }
  TCalibrationFrame frame;
  // Down to a whole tenth; the small allowance keeps a share of exactly 0.3
  // (held as 0.29999...) at 0.3.
  frame.LowestShare = std::floor(lowest * 10 + 1e-9) / 10;
  frame.Left = kMargin + kTickZone;
  frame.Right = frame.Left + 0.5 * kUnit + 2 * kInset;
  frame.Top = kFrameTop;
  frame.Bottom = frame.Top + (1 - frame.LowestShare) * kUnit + 2 * kInset;
  return frame;
}

TPicture LayoutCalibrationPlot(const TCalibrationPlot& plot, const TTextMeasure& measure) {
  return TPlotLayout(plot, measure).Build();
}

}  // namespace quintrel
