// Every game a Run could play on a loaded field, with every record that could
// reach it, judged for what would stop or stall the Run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/tables.h"
#include "sim/bracket_findings.h"
#include "sim/tournament.h"

namespace quintrel {

// The physical line each bracket position came from (index position - 1);
// 0 for a position that no line filled.
using TPositionLines = std::array<std::int64_t, kBracketPositions>;

// Follows the Run's rounds over the tables as a reload leaves them (Teams,
// Last32 and Last16 filled, the later tables zero): a decided Last32 or
// Last16 slot is not replayed and its record plays on; every other game may
// be reached by any record that can win the games before it, with its Wins
// raised by one for each round won (rounds 1 to 5). For each such record and
// game it reports, at the line the record came from:
// - NoChance: WinChance fails (the Run stops with the floating-point error);
//   the record is then followed no further;
// - EndlessGame: GameCanNeverEnd against a possible opponent;
// - SlowGame: DecisiveTrialChance below kSlowGameChance against one.
// Two records can meet in one game only (where their paths join), so each
// pair is reported once. Findings come in round order; touches no table.
std::vector<TFinding> FindGameRisks(const TTablesSnapshot& tables, const TPositionLines& lines);

}  // namespace quintrel
