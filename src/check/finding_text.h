// Pieces of the sentences a bracket check writes. Names are put in as
// stored; numbers as FormatInt writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "data/team.h"

namespace quintrel {

// The window's entry ranges (Rank 1..16, Wins 1..39, Losses 0..39), in the
// order of the fields.
struct TEntryRange {
  const char* Field;
  std::int32_t TTeam::*Member;
  std::int32_t Lower;
  std::int32_t Upper;
};

inline constexpr TEntryRange kEntryRanges[] = {{"rank", &TTeam::Rank, 1, 16},
                                               {"wins", &TTeam::Wins, 1, 39},
                                               {"losses", &TTeam::Losses, 0, 39}};

// "wins 0 (1 to 39), losses 40 (0 to 39)": the record's numbers outside
// the entry ranges; "" when every one is inside.
std::string OutsideEntryRanges(const TTeam& record);

// "\"Name\"", the name's bytes unchanged.
std::string QuotedName(std::string_view name);

// "\"Name\" rank 1, wins 30, losses 4"; "an empty record" for an all-zero one.
std::string RecordText(const TTeam& record);

// "Last32 slot 3".
std::string SlotText(TTableId table, int slot);

// "line 9", or "no line" for 0.
std::string LineRef(std::int64_t line);

}  // namespace quintrel
