#include "pool/scoring.h"

#include <charconv>

#include "data/error.h"

namespace quintrel {

std::array<std::int64_t, kRounds> ParsePoints(std::string_view text) {
  std::array<std::int64_t, kRounds> points{};
  const auto fail = [&](const std::string& why) {
    return TError::InputOutputWithMessage(kErrInvalidNumericInput,
                                          "scoring \"" + std::string(text) + "\": " + why);
  };
  std::size_t start = 0;
  for (int t = 0; t < kRounds; ++t) {
    const std::size_t comma = text.find(',', start);
    const bool last = t == kRounds - 1;
    if (last != (comma == std::string_view::npos)) {
      throw fail("six numbers are needed, for Last32 to Champion, separated by commas");
    }
    const std::string_view item = text.substr(start, last ? text.npos : comma - start);
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || error != std::errc{} || end != item.data() + item.size() || value < 0 ||
        value > kMaxTablePoints) {
      throw fail("\"" + std::string(item) + "\" is not a whole number from 0 to " +
                 std::to_string(kMaxTablePoints));
    }
    points[t] = value;
    start = comma + 1;
  }
  return points;
}

std::string ScoringText(const TScoring& scoring) {
  std::string text;
  for (int t = 0; t < kRounds; ++t) {
    if (t > 0) text += ',';
    text += std::to_string(scoring.Points[t]);
  }
  return scoring.RankBonus ? text + " + rank" : text;
}

std::int64_t PickPoints(const TOddsField& field, const TScoring& scoring, int level, int origin) {
  const std::int64_t points = scoring.Points[level - 1];
  return scoring.RankBonus ? points + field.Occupant[level][origin].Rank : points;
}

}  // namespace quintrel
