// The bracket picture as drawn: lines and texts placed on a landscape page,
// everything measured and fitted, so that every renderer (the SVG writer,
// the PDF and PNG renderers) only draws what it is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_bracket.h"
#include "picture/text_fit.h"

namespace quintrel {

enum class TPaper { A4, Letter };

// The page in points (1/72 inch), landscape.
struct TPageSize {
  double Width;
  double Height;
};
TPageSize PageSize(TPaper paper);

enum class TTextAnchor { Start, Middle, End };  // where X lies: left end, centre, right end

// The colours of the picture, as 0xRRGGBB by InkColor. Written here, like
// TPictureText::Left, so that the renderer needs nothing of the layout's code.
// Right and Wrong mark an entry's picks against the results (green, red).
enum class TInk { Text, Faint, Line, Right, Wrong };
constexpr unsigned InkColor(TInk ink) {
  switch (ink) {
    case TInk::Faint: return 0x555555;
    case TInk::Line: return 0x444444;
    case TInk::Right: return 0x1a7f37;
    case TInk::Wrong: return 0xc62828;
    case TInk::Text: break;
  }
  return 0x000000;
}

// Whether an ink is a gray (red, green and blue alike): a picture in grays
// alone is drawn as a gray PNG.
constexpr bool IsGray(TInk ink) {
  const unsigned rgb = InkColor(ink);
  return ((rgb >> 16) & 0xFF) == (rgb & 0xFF) && ((rgb >> 8) & 0xFF) == (rgb & 0xFF);
}

inline constexpr double kLineWidth = 0.6;

struct TPictureText {
  double X = 0;
  double Y = 0;  // the baseline
  TFontStyle Font;
  TTextAnchor Anchor = TTextAnchor::Start;
  TInk Ink = TInk::Text;
  std::string Text;  // UTF-8 as drawn
  std::string Full;  // the whole text when Text was shortened to fit; else empty
  double Width = 0;  // measured width of Text
  // For a holder's name, its slot: "Teams-1", "Last32-5", ... "Champion-1";
  // for its chance, the same with "-chance"; for the team that won a struck
  // pick's slot, with "-actual"; else empty.
  std::string Id;
  // Struck through: a line of kLineWidth in the text's ink across Width at
  // StrikeY(), drawn by every renderer.
  bool Struck = false;

  double Left() const {  // X moved by the anchor
    switch (Anchor) {
      case TTextAnchor::Middle: return X - Width / 2;
      case TTextAnchor::End: return X - Width;
      case TTextAnchor::Start: break;
    }
    return X;
  }
  // The box the text may ink: Left() to Left() + Width, and from the baseline
  // up by the font size, down by a quarter of it.
  double Top() const { return Y - Font.Size; }
  double Bottom() const { return Y + Font.Size / 4; }
  double StrikeY() const { return Y - Font.Size * 0.3; }
};

struct TPictureLine {
  double X1, Y1, X2, Y2;
};

struct TPicture {
  double Width = 0;  // the page, in points
  double Height = 0;
  std::vector<TPictureLine> Lines;
  std::vector<TPictureText> Texts;
};

// A text fitted into max_width by FitText with `measure` and placed at x, y
// (the baseline) by its anchor, its whole text kept in Full when it was
// shortened; nothing when not even "…" fits. Cannot fail.
std::optional<TPictureText> FittedText(std::string_view utf8, double x, double y,
                                       TTextAnchor anchor, TFontStyle font, double max_width,
                                       const TTextMeasure& measure, TInk ink = TInk::Text);

// Lays out the whole bracket on the paper: the four regions as printed
// brackets are (South and East on the left running right, West and Mid West
// on the right running left), the Finalists meeting in the middle below the
// Champion, a line per slot with its holder's text above it and a connector
// per game, column headings, region names, the title on top (with the
// standing after it) and the footer (with the program's version) below. A
// marked pick is drawn in green or red and struck through, the team that won
// its slot in small type under the slot's line. Every text is fitted by FitText with
// `measure`. Cannot fail.
TPicture LayoutPicture(const TPictureBracket& bracket, TPaper paper, const TTextMeasure& measure);

}  // namespace quintrel
