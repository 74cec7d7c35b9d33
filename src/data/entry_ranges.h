// The numbers a team row of the window accepts, bounds included: a team has
// won at least one game but may have lost none. The window's entry checks
// its boxes against them; the bracket check and the field import warn of a
// record outside them.
#pragma once

#include <cstdint>
#include <string>

#include "data/team.h"

namespace quintrel {

struct TEntryRange {
  const char* Field;  // "rank", "wins", "losses"
  std::int32_t TTeam::*Member;
  std::int32_t Lower;
  std::int32_t Upper;
};

inline constexpr TEntryRange kRankRange = {"rank", &TTeam::Rank, 1, 16};
inline constexpr TEntryRange kWinsRange = {"wins", &TTeam::Wins, 1, 39};
inline constexpr TEntryRange kLossesRange = {"losses", &TTeam::Losses, 0, 39};

// In the order of the fields.
inline constexpr TEntryRange kEntryRanges[] = {kRankRange, kWinsRange, kLossesRange};

// "wins 0 (1 to 39), losses 40 (0 to 39)": the record's numbers outside
// the entry ranges; "" when every one is inside.
std::string OutsideEntryRanges(const TTeam& record);

}  // namespace quintrel
