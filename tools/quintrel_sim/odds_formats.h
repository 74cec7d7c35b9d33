// The output formats of `quintrel-sim odds`, chosen by --format.
#pragma once

#include <ostream>
#include <span>

#include "format_table.h"
#include "odds_outcome.h"

namespace quintrel::sim_tool {

using TOddsFormat = TOutputFormat<TOddsOutcome>;

// Every format, the default ("text") first: text, csv, json. The writers take the outcome and
// nothing else:
// - text: the readable odds: under conditions, first a line naming them with the
//   scenario's chance; one line per entrant, the likeliest champion first, then
//   what the columns mean (and for a simulation its largest standard error and
//   the command that repeats it).
// - csv: the odds as comma-separated values: the core's OddsCsv, byte for byte as
//   the window's odds window saves them.
// - json: the odds as one JSON object: how they were made ("method", "N", "S",
//   "bracket", "conditions" with team, table and kind each, "condition_chance",
//   "counted" when simulated, "tables"), and per entrant its name, region, slot, record,
//   decided slot and chances ("reach"; with "standard_error" when simulated).
std::span<const TOddsFormat> OddsFormats();

}  // namespace quintrel::sim_tool
