// The output formats of `quintrel-sim odds`, chosen by --format.
#pragma once

#include <ostream>
#include <span>

#include "format_table.h"
#include "odds_outcome.h"

namespace quintrel::sim_tool {

using TOddsFormat = TOutputFormat<TOddsOutcome>;

// Every format, the default ("text") first: text, csv, json.
std::span<const TOddsFormat> OddsFormats();

// The readable odds: one line per entrant, the likeliest champion first, then
// what the columns mean (and for a simulation its largest standard error and
// the command that repeats it).
void WriteOddsText(std::ostream& out, const TOddsOutcome& outcome);

// The odds as comma-separated values: the core's OddsCsv, byte for byte as
// the window's odds window saves them.
void WriteOddsCsv(std::ostream& out, const TOddsOutcome& outcome);

// The odds as one JSON object: how they were made ("method", "N", "S",
// "bracket", "tables"), and per entrant its name, region, slot, record,
// decided slot and chances ("reach"; with "standard_error" when simulated).
void WriteOddsJson(std::ostream& out, const TOddsOutcome& outcome);

}  // namespace quintrel::sim_tool
