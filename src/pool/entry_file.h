// An entry as a file: CSV, one line per pick, `table,slot,team_name`; further
// columns are ignored, so the file `quintrel-sim pick --format csv` writes
// (and the odds window's "Save entry...") reads back as the same entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pool/best_bracket.h"
#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"
#include "storage/csv_file.h"

namespace quintrel {

inline constexpr char kEntryCsvHeader[] =
    "table,slot,team_name,team_region,team_rank,chance,points,model";

// Reads an entry of the field from CSV text (SplitCsv). A record is
// `table,slot,team_name`: the table as ParseTableName reads it (Last32 ..
// Champion), the slot from 1, the team as ResolveTeam finds it (UTF-8) among
// the teams that can reach the slot, or `#P` for the team in field position
// P; a first record whose first field is `table` is a header. The entry must
// pass CheckEntry. Any problem raises an input error (TError,
// kErrInvalidNumericInput) whose message is "<name>:<line>: <problem>"
// (without a line for a missing slot): text that is not CSV, a record of
// fewer than three fields, an unknown table or slot, an unknown team or one
// that cannot reach the slot, a slot given twice, a slot missing, a pick
// that is not among the picks feeding it, a decided slot picked otherwise.
TEntry ParseEntry(std::string_view text, const std::string& name, const TOddsField& field);

// ParseEntry of records already split from the file `name` (their lines
// those of the file), each problem worded "<name>:<line>: <about><problem>":
// `about` names the entry in a file of several (`entry "Ann": `).
TEntry EntryOfRecords(const std::vector<TCsvRecord>& records, const std::string& name,
                      std::string_view about, const TOddsField& field);

// ParseEntry of the file at path, read by LoadCsvFile and named by path. A
// file that cannot be read raises an input/output error "<path>: cannot
// read: <reason>".
TEntry ReadEntryFile(const std::string& path, const TOddsField& field);

// The entry as CSV: kEntryCsvHeader, then the 63 picks in pick order (Last32
// slot 1 first, Champion last), each line ended by LF: the team's name as
// UTF-8 (quoted when it must be), region and rank, its chance of holding the
// slot and the pick's expected points (ExpectedPoints, with `upset_gains`),
// 10 significant digits, and the name of the game model the chances stand
// on. Cannot fail.
std::string EntryCsv(const TOddsField& field, const TEntry& entry, const TSlotChances& chances,
                     const TScoring& scoring, std::string_view model,
                     const TSlotChances& upset_gains = {});

}  // namespace quintrel
