// Number rules shared by the bracket file, the display, entry validation and
// the Run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quintrel {

struct TParsedReal {
  double Value = 0.0;
  // 0 when the whole text was accepted; otherwise the 1-based index of the first
  // character that does not fit, or the length plus one when the text ends too
  // early. The empty text fails at 1.
  int ErrorPos = 1;
  // The text fits the grammar but its magnitude is beyond the range of a double
  // (1e400). Such a text means nothing to the system and is not accepted.
  bool OutOfRange = false;

  bool Accepted() const { return ErrorPos == 0 && !OutOfRange; }
};

// Reads a decimal number: leading spaces (character 32 only), an optional sign,
// digits, an optional "." with digits, an optional exponent (E or e, optional
// sign, at least one digit), nothing after. Missing digits count as 0. The
// decimal separator is "." whatever the locale.
TParsedReal ParseReal(std::string_view text);

// The nearest integer, halves to the even neighbour. Values beyond the 64-bit
// range saturate; NaN gives 0.
std::int64_t RoundEven(double value);

// Plain decimal: "-" before a negative value, no sign, spaces or leading zeros.
std::string FormatInt(std::int32_t value);

// value with exactly `decimals` digits after the point (0 to 100), rounded
// as printf rounds ("%.2f"); no exponent; "." whatever the locale.
std::string FixedText(double value, int decimals);

}  // namespace quintrel
