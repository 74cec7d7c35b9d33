// The per-trial chances of every record a field can play with, checked the way
// the Run would meet them.
#pragma once

#include <array>
#include <string>

#include "data/team.h"
#include "sim/odds_field.h"

namespace quintrel {

// Per round (0-based) and origin: WinChance of the record that origin plays
// that round with; 0 where the origin does not play that round.
using TFieldChances = std::array<std::array<double, kOrigins>, kRounds>;

// Computes the chances, game by game in the Run's order, side A before side B.
// The first record that could play but has no chance raises its floating-point
// error with a message naming it (see DescribeRecord); the first game whose two
// sides could both be records on which every draw succeeds (so no trial can
// ever end) raises TError::Undecidable naming both.
TFieldChances PlayingChances(const TOddsField& field);

// How errors name a record: `Last32 slot 3 "Name" (rank 5, 27 wins, 5 losses)`.
std::string DescribeRecord(int level, int slot, const TTeam& record);

}  // namespace quintrel
