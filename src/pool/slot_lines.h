// The one reader of `table,slot,team_name` lines, the layout entry files and
// results files share: each record names a result slot and the team in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/odds_field.h"
#include "storage/csv_file.h"

namespace quintrel {

struct TSlotLine {
  std::int64_t Line = 0;  // the record's line in its file
  int Level = 1;          // 1 Last32 .. 6 Champion
  int Slot = 0;           // 0-based
  int Origin = -1;        // the team, as the origin that holds the slot
};

// Reads the records (CSV split, of the file `name`) as slot lines. A record
// is `table,slot,team_name`, further fields ignored: the table as
// ParseTableName reads it (Last32 .. Champion), the slot from 1, the team as
// ResolveTeam finds it (UTF-8) among the teams that can reach the slot, or
// `#P` for the team in field position P; a first record whose first field is
// `table` is a header. `placed`, when given, sees each line once its table
// and slot are read and before its team is (Origin still -1), and may raise
// the caller's problem with the line. A slot the bracket file decides takes
// only its team; `decided_advice` is added to the words that say so. Any
// problem raises an input error (CsvLineError) "<name>:<line>: <about><problem>"
// (`about` says whose lines they are in a file of several: `entry "Ann": `):
// a record of fewer than three fields, an unknown table or slot, an unknown
// team or one that cannot reach the slot.
std::vector<TSlotLine> ReadSlotLines(const std::vector<TCsvRecord>& records,
                                     const std::string& name, const TOddsField& field,
                                     std::string_view decided_advice,
                                     const std::function<void(const TSlotLine&)>& placed = {},
                                     std::string_view about = {});

}  // namespace quintrel
