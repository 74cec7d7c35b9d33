// Text that never overflows the room it is given: the one rule every text of
// a picture goes through, with the measure of the font that draws it.
#pragma once

#include <string>
#include <string_view>

namespace quintrel {

// The font every picture is drawn in (a list, first found wins): the same
// for the SVG's readers and for the renderer that measures and draws it.
inline constexpr char kPictureFontFamily[] = "DejaVu Sans Condensed, DejaVu Sans, sans-serif";

struct TFontStyle {
  double Size = 7;  // em size in picture units (points on the page)
  bool Bold = false;

  friend bool operator==(const TFontStyle&, const TFontStyle&) = default;
};

// The advance width of a UTF-8 text in a font of the picture family.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  virtual double Width(std::string_view utf8, const TFontStyle& font) const = 0;
};

// A text shrunk no smaller than this part of its size before it is shortened.
inline constexpr double kSmallestShrink = 0.8;

struct TFittedText {
  std::string Text;        // UTF-8 as drawn
  TFontStyle Font;         // the size it is drawn at
  double Width = 0;        // its measured width at that size
  bool Shortened = false;  // characters were left out (an ellipsis ends it)
};

// Fits text into max_width: as it is when it fits; else its size shrunk just
// enough, down to kSmallestShrink of it; else at that smallest size the
// longest start of it (whole characters) followed by "…" that fits; when not
// even "…" fits, the empty text (Shortened). Never wider than max_width.
TFittedText FitText(std::string_view utf8, double max_width, TFontStyle font,
                    const TTextMeasure& measure);

}  // namespace quintrel
