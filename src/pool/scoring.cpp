/*
 * Parses and prints a pool's scoring rule and gives the points of one correct pick under it.
 * PickPoints adds the picked team's rank to the table's points, or multiplies them by it, as the
 * rule says. UpsetBonus, BeatenOrigin and PickPointsBeating add the upset bonus once the beaten
 * team is known.
 */
#include "pool/scoring.h"

#include <charconv>

#include "data/error.h"

namespace quintrel {

std::array<std::int64_t, kRounds> ParsePoints(std::string_view text) {
  std::array<std::int64_t, kRounds> points{};
  // Builds the error for the caller to throw, quoting the whole text.
  const auto fail = [&](const std::string& why) {
    return TError::InputOutputWithMessage(kErrInvalidNumericInput,
                                          "scoring \"" + std::string(text) + "\": " + why);
  };
  std::size_t start = 0;
  for (int t = 0; t < kRounds; ++t) {
    const std::size_t comma = text.find(',', start);
    const bool last = t == kRounds - 1;
    // Each of the first five numbers must end at a comma and the last must not: "1,2" fails at the
    // third number, "1,2,3,4,5,6,7" at the sixth.
    if (last != (comma == std::string_view::npos)) {
      throw fail("six numbers are needed, for Last32 to Champion, separated by commas");
    }
    const std::string_view item = text.substr(start, last ? text.npos : comma - start);
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    // from_chars must consume the whole item, so " 5", "5x" and "+5" fail, as do an empty item and
    // a value out of range.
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
  switch (scoring.Bonus) {
    case TBonus::None: return text;
    case TBonus::Rank: return text + " + rank";
    case TBonus::RankTimesRound: return text + " times rank";
    case TBonus::Upset: return text + " + upset";
  }
  return text;
}

std::string_view BonusName(TBonus bonus) {
  switch (bonus) {
    case TBonus::None: return "";
    case TBonus::Rank: return "rank";
    case TBonus::RankTimesRound: return "rank-times-round";
    case TBonus::Upset: return "upset";
  }
  return "";
}

std::optional<TBonus> BonusOfName(std::string_view name) {
  // Only the named bonuses are searched, so "" gives nothing rather than None.
  for (const TBonus bonus : kBonuses) {
    if (BonusName(bonus) == name) return bonus;
  }
  return std::nullopt;
}

std::int64_t PickPoints(const TOddsField& field, const TScoring& scoring, int level, int origin) {
  const std::int64_t points = scoring.Points[level - 1];
  const std::int64_t rank = field.Occupant[level][origin].Rank;
  switch (scoring.Bonus) {
    case TBonus::Rank: return points + rank;
    // Points of at most kMaxTablePoints times a 32-bit rank stay inside 64 bits.
    case TBonus::RankTimesRound: return points * rank;
    case TBonus::None:
    case TBonus::Upset: return points;
  }
  return points;
}

std::int64_t UpsetBonus(const TOddsField& field, int level, int winner, int loser) {
  const std::int64_t gap =
      std::int64_t{field.Occupant[level][winner].Rank} - field.Occupant[level - 1][loser].Rank;
  return gap > 0 ? gap : 0;
}

int BeatenOrigin(const TOddsField& field, int level, int winner) {
  const int other = PathSlot(level - 1, winner) ^ 1;
  // At level 1 the sibling slot index is the beaten origin itself; higher up, it is whichever team
  // the field has decided in that slot.
  if (level == 1) return other;
  return field.DecidedOrigin[level - 1][other];
}

std::int64_t PickPointsBeating(const TOddsField& field, const TScoring& scoring, int level,
                               int winner, int loser) {
  const std::int64_t points = PickPoints(field, scoring, level, winner);
  // A loser below 0 means the beaten team is unknown, and the pick then scores without the upset
  // bonus.
  if (scoring.Bonus != TBonus::Upset || loser < 0) return points;
  return points + UpsetBonus(field, level, winner, loser);
}

}  // namespace quintrel
