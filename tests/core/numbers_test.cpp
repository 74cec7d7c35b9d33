/*
 * Pins down the number helpers. ParseReal reads a decimal real and reports the 1-based position of
 * the first character that does not fit; 0 means the whole text was read. RoundEven rounds halves
 * to the even neighbour and clamps to the int64 range. FormatInt and FixedText turn numbers into
 * decimal text. In every case here, Accepted() holds only when ErrorPos is 0 and the value did not
 * overflow.
 */
#include "data/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace quintrel {
namespace {

// Leading spaces, a sign, leading zeros and a trailing point are all accepted. Missing parts count
// as zero, so "." and "E5" both read as 0.
TEST(ParseRealTest, AcceptedTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"7", 7},       {"   7", 7},        {"+5", 5},      {"-0", 0},     {"1e1", 10},
      {".", 0},       {"E5", 0},          {"e5", 0},      {"-.5", -0.5}, {"2.", 2},
      {"15.5", 15.5}, {"1.5E-3", 0.0015}, {"+1e+2", 100}, {"0007", 7},
  };
  for (const auto& c : cases) {
    const TParsedReal parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.ErrorPos, 0) << c.text;
    EXPECT_TRUE(parsed.Accepted()) << c.text;
    EXPECT_DOUBLE_EQ(parsed.Value, c.value) << c.text;
  }
}

// When the text ends before a number is complete, the position is one past its end: "+" gives 2,
// "1e+" gives 4 and three spaces give 4.
TEST(ParseRealTest, ErrorPositionIsTheFirstCharacterThatDoesNotFit) {
  const struct {
    const char* text;
    int position;
  } cases[] = {
      {"", 1},     // the empty text
      {"7 ", 2},   // a trailing space
      {"\t7", 1},  // a tab is not a leading space
      {"2,5", 2},  // no other decimal separator
      {"abc", 1},   {"+", 2},    {"-", 2},     {"  -", 4},
      {"1e", 3},    {"1e+", 4},  {"   ", 4},  // spaces only end too early
      {"1.2.3", 4}, {"0x10", 2}, {"1 000", 2}, {"5-", 2},
  };
  for (const auto& c : cases) {
    const TParsedReal parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.ErrorPos, c.position) << '"' << c.text << '"';
    EXPECT_FALSE(parsed.Accepted()) << c.text;
  }
}

TEST(ParseRealTest, PointIsTheSeparatorWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because the next setlocale call may overwrite the buffer that previous
  // points at.
  const std::string saved = previous ? previous : "C";
  // This locale uses a comma as its decimal separator. If it is not installed, the C locale is
  // used and the point is still checked.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    std::setlocale(LC_NUMERIC, "C");
  }
  EXPECT_DOUBLE_EQ(ParseReal("2.5").Value, 2.5);
  EXPECT_EQ(ParseReal("2,5").ErrorPos, 2);
  // Restores the caller's numeric locale, so later tests are not affected.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Overflow is flagged through OutOfRange rather than ErrorPos, because every character fits the
// syntax.
TEST(ParseRealTest, BeyondTheRangeOfADoubleIsNotANumber) {
  for (const char* text : {"1e400", "-1e400", "1e99999999999999999999"}) {
    const TParsedReal parsed = ParseReal(text);
    EXPECT_EQ(parsed.ErrorPos, 0) << text;
    EXPECT_TRUE(parsed.OutOfRange) << text;
    EXPECT_FALSE(parsed.Accepted()) << text;
  }
  // Underflow is silent: a tiny value is still a number.
  const TParsedReal tiny = ParseReal("1e-400");
  EXPECT_TRUE(tiny.Accepted());
  // 1e-400 underflows to exactly zero but is still accepted.
  EXPECT_EQ(tiny.Value, 0.0);
  EXPECT_TRUE(ParseReal("1.7e308").Accepted());
}

// Only exact halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -1.5 becomes -2.
// Everything else goes to the nearest integer, so 16.4 becomes 16 and -2.6 becomes -3.
TEST(RoundEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    std::int64_t rounded;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-1.5, -2},
      {-0.5, 0},
      {0.7, 1},
      {15.5, 16},
      {16.4, 16},
      {-2.6, -3},
      {32767.0, 32767},
      {1e30, std::numeric_limits<std::int64_t>::max()},
      {-1e30, std::numeric_limits<std::int64_t>::min()},
  };
  // 1e30 and -1e30 lie outside int64, so they clamp to its largest and smallest values.
  for (const auto& c : cases) EXPECT_EQ(RoundEven(c.value), c.rounded) << c.value;
  // NaN rounds to 0.
  EXPECT_EQ(RoundEven(std::nan("")), 0);
}

TEST(FormatIntTest, PlainDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(7), "7");
  EXPECT_EQ(FormatInt(-3), "-3");
  EXPECT_EQ(FormatInt(30), "30");
  EXPECT_EQ(FormatInt(2147483647), "2147483647");
  // The most negative int is written as -2147483647 - 1 so that the literal itself fits in an int.
  EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
}

}  // namespace

// FixedText rounds the exact binary value. 2.675 is stored slightly below itself and becomes 2.67,
// while exact ties such as 3.125 and 2.5 go to the even digit.
TEST(Numbers, FixedDecimalsRoundAsPrintfDoes) {
  EXPECT_EQ(FixedText(3.125, 2), "3.12");  // 3.125 is exact: to even
  EXPECT_EQ(FixedText(0.0049999, 2), "0.00");
  EXPECT_EQ(FixedText(2.675, 2), "2.67");  // just below in binary
  EXPECT_EQ(FixedText(2.5, 0), "2");
  EXPECT_EQ(FixedText(1e20, 1), "100000000000000000000.0");
  EXPECT_EQ(FixedText(-0.5, 3), "-0.500");
}

}  // namespace quintrel
