#include "picture/text_fit.h"

#include <gtest/gtest.h>

#include "picture_checks.h"

namespace quintrel {
namespace {

using testing::THalfEmMeasure;

struct TFitCase {
  const char* Text;
  double MaxWidth;
  const char* Expected;
  double Size;  // of the fitted text, from 10
  bool Shortened;
};

// Half an em per character: at size 10 five points, at the smallest size (8) four.
const TFitCase kFitCases[] = {
    {"abcd", 20, "abcd", 10, false},                         // fits as it is
    {"abcde", 20, "abcde", 8, false},                        // shrunk to the smallest size
    {"abcdef", 27, "abcdef", 9, false},                      // shrunk just enough
    {"abcdefgh", 20, "abcd\u2026", 8, true},                 // shortened at the smallest size
    {"Caf\u00e9\u20acxyz", 20, "Caf\u00e9\u2026", 8, true},  // whole characters kept
    {"abcdef", 3, "", 8, true},                              // not even the ellipsis fits
    {"", 0, "", 10, false},
};

TEST(TextFitTest, FitsShrinksOrShortensByOneRule) {
  const THalfEmMeasure measure;
  for (const TFitCase& c : kFitCases) {
    SCOPED_TRACE(c.Text);
    const TFittedText fitted = FitText(c.Text, c.MaxWidth, {10, false}, measure);
    EXPECT_EQ(fitted.Text, c.Expected);
    EXPECT_DOUBLE_EQ(fitted.Font.Size, c.Size);
    EXPECT_EQ(fitted.Shortened, c.Shortened);
    EXPECT_DOUBLE_EQ(fitted.Width, measure.Width(fitted.Text, fitted.Font));
  }
}

TEST(TextFitTest, NeverWiderThanItsRoomAndAlwaysAStartOfTheText) {
  const THalfEmMeasure measure;
  const std::string text = "\u201CMont\u00e9 \u20ac Stars\u201D";
  for (double room = 0; room <= 80; room += 0.5) {
    SCOPED_TRACE(room);
    const TFittedText fitted = FitText(text, room, {7, true}, measure);
    EXPECT_LE(fitted.Width, room);
    EXPECT_GE(fitted.Font.Size, 7 * kSmallestShrink);
    if (!fitted.Shortened) {
      EXPECT_EQ(fitted.Text, text);
    } else if (!fitted.Text.empty()) {
      const std::string kept = fitted.Text.substr(0, fitted.Text.size() - 3);
      EXPECT_EQ(text.substr(0, kept.size()), kept);
      EXPECT_EQ(fitted.Text.substr(kept.size()), "\u2026");
    }
  }
}

}  // namespace
}  // namespace quintrel
