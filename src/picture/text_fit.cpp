#include "picture/text_fit.h"

#include <vector>

#include "data/utf8.h"

namespace quintrel {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Where each character of well-formed UTF-8 text ends.
std::vector<std::size_t> CharacterEnds(std::string_view utf8) {
  std::vector<std::size_t> ends;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    DecodeUtf8(utf8, pos);
    ends.push_back(pos);
  }
  return ends;
}

}  // namespace

TFittedText FitText(std::string_view utf8, double max_width, TFontStyle font,
                    const TTextMeasure& measure) {
  const double width = measure.Width(utf8, font);
  if (width <= max_width) return {std::string(utf8), font, width, false};

  TFontStyle smallest = font;
  smallest.Size = font.Size * kSmallestShrink;
  // Widths grow in proportion to the size; the measure is asked again at the
  // size found, so a font that does not scale exactly cannot overflow.
  TFontStyle shrunk = font;
  shrunk.Size = font.Size * max_width / width;
  if (shrunk.Size >= smallest.Size) {
    const double shrunk_width = measure.Width(utf8, shrunk);
    if (shrunk_width <= max_width) return {std::string(utf8), shrunk, shrunk_width, false};
  }

  // The longest start that fits with the ellipsis: widths grow with the
  // characters kept, so a binary search over the character count.
  const std::vector<std::size_t> ends = CharacterEnds(utf8);
  TFittedText best{std::string(), smallest, 0, true};
  std::size_t low = 0;  // characters known to fit (0: the ellipsis alone, if it fits)
  std::size_t high = ends.size();
  const auto candidate = [&](std::size_t kept) {
    std::string text(utf8.substr(0, kept == 0 ? 0 : ends[kept - 1]));
    text += kEllipsis;
    return text;
  };
  std::string text = candidate(0);
  double text_width = measure.Width(text, smallest);
  if (text_width > max_width) return best;
  best.Text = text;
  best.Width = text_width;
  while (high - low > 1) {
    const std::size_t middle = (low + high) / 2;
    text = candidate(middle);
    text_width = measure.Width(text, smallest);
    if (text_width <= max_width) {
      low = middle;
      best.Text = text;
      best.Width = text_width;
    } else {
      high = middle;
    }
  }
  return best;
}

}  // namespace quintrel
