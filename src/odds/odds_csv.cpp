/*
 * Writes a field's odds as CSV text. OddsCsv builds one line per entrant, quoting names through
 * CsvField and formatting each chance through CsvFraction, which prints fixed decimals without the
 * locale and trims trailing zeros.
 */
#include "odds/odds_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "data/cp1252.h"
#include "data/numbers.h"
#include "data/regions.h"

namespace quintrel {

namespace {

constexpr int kSignificantDigits = 10;

}  // namespace

std::string CsvField(const std::string& text) {
  // Text without a comma, quote, CR or LF is returned as is; otherwise each quote is doubled, so
  // a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvFraction(double p) {
  // Zero, negatives and NaN all print as 0, since the comparison is false for NaN and log10 needs
  // a positive value.
  if (!(p > 0.0)) return "0";
  // Decimals enough for 10 significant digits; rounding may carry into one
  // more integer digit (0.99999999996 becomes 1.000000000), which the
  // trailing-zero cut below takes away again.
  const int magnitude = static_cast<int>(std::floor(std::log10(p)));
  // For example, p = 0.0001234 gives magnitude -4 and 13 decimals, and p = 0.5 gives magnitude -1
  // and 10 decimals.
  const int decimals = std::max(0, kSignificantDigits - 1 - magnitude);
  // to_chars, unlike printf, ignores the locale (the window sets one).
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, p, std::chars_format::fixed, decimals).ptr;
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {
    // Zeros are cut only after a point, so 0.5000000000 becomes 0.5 while a whole number keeps its
    // zeros.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string OddsCsv(const TOddsField& field, const TOdds& odds, std::string_view model) {
  std::string csv = kOddsCsvHeader;
  csv += '\n';
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    const TOddsEntrant& entrant = field.Entrants[e];
    csv += CsvField(Utf8OfBytes(NameOf(entrant.Record)));
    csv += ',';
    csv += RegionName(entrant.Region);
    csv += ',';
    csv += FormatInt(entrant.Record.Rank);
    // This is rd1_win: 1 for an entrant with a team slot, 0 for a decided record of its own.
    csv += entrant.TeamSlot != 0 ? ",1" : ",0";
    for (const double p : odds.Reach[e]) {
      csv += ',';
      csv += CsvFraction(p);
    }
    csv += ',';
    csv += model;
    csv += '\n';
  }
  return csv;
}

}  // namespace quintrel
