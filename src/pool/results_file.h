// The games played so far, as a file in the entry layout (`table,slot,
// team_name`, header optional, `#P` for a field position): any number of the
// 63 result slots, each with the team that won its way into it. A result
// decides its slot as a what-if lock does (odds/conditions.h): the team wins
// every game on its way there, gaining a win per game won as the Run's
// winners do, so `Last16,1,Duke` holds Duke's Last32 game too.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "odds/conditions.h"
#include "sim/odds_field.h"

namespace quintrel {

// Reads results of the field from CSV text (SplitCsv), named `name` in
// messages, as lock conditions: one per result, in the order of the file (a
// result another one implies, such as Duke's Last32 slot beside its Last16
// slot, is a lock of its own and agrees with it). The records are read as
// ReadSlotLines reads them. Any problem raises an input error (TError,
// kErrInvalidNumericInput) "<name>:<line>: <problem>": text that is not CSV,
// a record of fewer than three fields, an unknown table, slot or team, a team
// that cannot reach its slot (off its path, or kept from it by a decided slot
// of the bracket file), a slot the bracket file decides for another team, two
// teams in one slot, and a result whose path needs a slot that another
// result gives to another team.
std::vector<TCondition> ParseResults(std::string_view text, const std::string& name,
                                     const TOddsField& field);

// ParseResults of the file at path, read by LoadCsvFile and named by path. A
// file that cannot be read raises an input/output error "<path>: cannot
// read: <reason>".
std::vector<TCondition> ReadResultsFile(const std::string& path, const TOddsField& field);

// The number of games the results decide: the slots on their paths, each
// once, those the bracket file decides as well included. The results must be
// lock conditions of the field. Cannot fail.
int ResultGames(const TOddsField& field, std::span<const TCondition> results);

}  // namespace quintrel
