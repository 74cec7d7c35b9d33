// How a pool scores a bracket: points for each correct pick, by table, and
// optionally the picked team's rank on top (pools that reward upsets).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/odds_field.h"
#include "sim/bracket_shape.h"

namespace quintrel {

struct TScoring {
  // Points for a correct pick in Last32 .. Champion.
  std::array<std::int64_t, kRounds> Points{10, 20, 40, 80, 160, 320};
  bool RankBonus = false;  // a correct pick also scores the picked record's rank

  friend bool operator==(const TScoring&, const TScoring&) = default;
};

// The largest points a table may give, so that a pool's sums stay far from
// overflow.
inline constexpr std::int64_t kMaxTablePoints = 1'000'000'000;

// Reads "P1,P2,P3,P4,P5,P6": six whole numbers 0..kMaxTablePoints. Raises an
// input error (TError, kErrInvalidNumericInput) whose message says what is
// wrong; nothing else happens.
std::array<std::int64_t, kRounds> ParsePoints(std::string_view text);

// "10,20,40,80,160,320", with " + rank" when the rank bonus is on.
std::string ScoringText(const TScoring& scoring);

// The points a correct pick of `origin` at `level` scores.
std::int64_t PickPoints(const TOddsField& field, const TScoring& scoring, int level, int origin);

}  // namespace quintrel
