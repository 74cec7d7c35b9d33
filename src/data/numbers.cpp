#include "data/numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>

namespace quintrel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod in the "C" locale, so that "." is always the separator.
double StrtodC(const char* text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(text, nullptr, c_locale);
}

}  // namespace

TParsedReal ParseReal(std::string_view text) {
  TParsedReal result;
  const std::size_t n = text.size();
  if (n == 0) return result;  // fails at position 1

  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  // Rebuilt canonically so that the conversion sees digits on both sides of the
  // point and a full exponent.
  std::string canonical;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') canonical += '-';
    ++i;
  }
  if (i == n) {  // only spaces and a sign: the text ends too early
    result.ErrorPos = static_cast<int>(n) + 1;
    return result;
  }
  const std::size_t int_start = i;
  while (i < n && IsDigit(text[i])) ++i;
  canonical.append(text.substr(int_start, i - int_start));
  if (i == int_start) canonical += '0';
  canonical += '.';
  if (i < n && text[i] == '.') {
    ++i;
    const std::size_t frac_start = i;
    while (i < n && IsDigit(text[i])) ++i;
    canonical.append(text.substr(frac_start, i - frac_start));
  }
  canonical += '0';
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    canonical += 'e';
    if (i < n && (text[i] == '+' || text[i] == '-')) canonical += text[i++];
    const std::size_t exp_start = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i == exp_start) {
      result.ErrorPos = static_cast<int>(i) + 1;
      return result;
    }
    canonical.append(text.substr(exp_start, i - exp_start));
  }
  if (i < n) {
    result.ErrorPos = static_cast<int>(i) + 1;
    return result;
  }
  result.ErrorPos = 0;
  result.Value = StrtodC(canonical.c_str());
  result.OutOfRange = std::isinf(result.Value);
  if (result.OutOfRange) result.Value = 0.0;
  return result;
}

std::int64_t RoundEven(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  if (rounded >= 9223372036854775808.0) return INT64_MAX;
  if (rounded < -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(rounded);
}

std::string FormatInt(std::int32_t value) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string FixedText(double value, int decimals) {
  // Wide enough for any double without an exponent and 100 decimals.
  char text[440];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}

}  // namespace quintrel
