// How a pool scores a bracket: points for each correct pick, by table, and
// optionally one bonus rule on top (pools that reward upsets).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/bracket_shape.h"
#include "sim/odds_field.h"

namespace quintrel {

// What a correct pick scores besides its table's points.
enum class TBonus : std::uint8_t {
  None,
  Rank,            // plus the picked team's rank
  RankTimesRound,  // the table's points times the picked team's rank instead
  Upset,           // plus the rank difference over the team it beat, when that is positive
};

inline constexpr TBonus kBonuses[] = {TBonus::Rank, TBonus::RankTimesRound, TBonus::Upset};

// "rank", "rank-times-round", "upset"; "" for None.
std::string_view BonusName(TBonus bonus);
// The bonus of that name (one of kBonuses); nothing for another.
std::optional<TBonus> BonusOfName(std::string_view name);

struct TScoring {
  // Points for a correct pick in Last32 .. Champion.
  std::array<std::int64_t, kRounds> Points{10, 20, 40, 80, 160, 320};
  TBonus Bonus = TBonus::None;

  friend bool operator==(const TScoring&, const TScoring&) = default;
};

// The largest points a table may give, so that a pool's sums stay far from
// overflow.
inline constexpr std::int64_t kMaxTablePoints = 1'000'000'000;

// Reads "P1,P2,P3,P4,P5,P6": six whole numbers 0..kMaxTablePoints. Raises an
// input error (TError, kErrInvalidNumericInput) whose message says what is
// wrong; nothing else happens.
std::array<std::int64_t, kRounds> ParsePoints(std::string_view text);

// "10,20,40,80,160,320", with " + rank", " times rank" or " + upset" for the
// bonus.
std::string ScoringText(const TScoring& scoring);

// The points a correct pick of `origin` at `level` scores, but for the upset
// bonus (which depends on the team it beat: UpsetBonus).
std::int64_t PickPoints(const TOddsField& field, const TScoring& scoring, int level, int origin);

// The upset bonus of `winner` holding the slot at `level` after beating
// `loser` (the origin holding the other feeding slot at level - 1): the rank
// difference when the winner has the higher rank number, else 0.
std::int64_t UpsetBonus(const TOddsField& field, int level, int winner, int loser);

// The origin a correct pick of `winner` at `level` beat on a field whose
// slots are decided as they were played: the holder of the other feeding
// slot (at level 1 the other Teams slot); -1 when that slot is still open.
int BeatenOrigin(const TOddsField& field, int level, int winner);

// A whole pick's points with the bonus, for a known beaten origin (ignored
// but under the upset bonus; -1 scores no upset bonus).
std::int64_t PickPointsBeating(const TOddsField& field, const TScoring& scoring, int level,
                               int winner, int loser);

}  // namespace quintrel
