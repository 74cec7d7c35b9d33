// A pairwise game model's chances: a team keeps its strength through the
// rounds, so the chance that one beats another depends on the two alone.
// Any two origins meet in exactly one round (where their paths join), so one
// table by origin pair describes every game of a tournament.
#pragma once

#include <array>

#include "sim/bracket_shape.h"

namespace quintrel {

struct TPairChances {
  // Win[a][b]: the chance that origin a's occupant beats origin b's when the
  // two meet; Win[a][b] + Win[b][a] = 1, and Win[a][a] is unused.
  std::array<std::array<double, kOrigins>, kOrigins> Win{};
};

}  // namespace quintrel
