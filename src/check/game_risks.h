// Every game a Run could play on a field, with every record that could reach
// it, judged for what would stop or stall the Run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/tables.h"
#include "check/bracket_findings.h"
#include "sim/odds_field.h"

namespace quintrel {

// The physical line each bracket position came from (index position - 1);
// 0 for a position that no line filled.
using TPositionLines = std::array<std::int64_t, kBracketPositions>;

// Goes through the Run's games (RunGames) on the field (odds_field.h): a
// decided game is not played; every other game may be reached by every
// record the field lets get there (Occupant, with the Wins it has gained by
// then). For each such record and game it reports, at the line the record
// came from (the Teams line, or the decided result line it is a copy of):
// - NoChance: WinChance fails (the Run stops with the floating-point error);
//   the record is then followed no further;
// - EndlessGame: GameCanNeverEnd against a possible opponent;
// - SlowGame: DecisiveTrialChance below kSlowGameChance against one.
// Two records can meet in one game only (where their paths join), so each
// pair is reported once. Findings come in the Run's order of games.
std::vector<TFinding> FindGameRisks(const TOddsField& field, const TPositionLines& lines);

}  // namespace quintrel
