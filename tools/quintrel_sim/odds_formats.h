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

// The writers (odds_text.cpp, odds_csv.cpp, odds_json.cpp).
void WriteOddsText(std::ostream& out, const TOddsOutcome& outcome);
void WriteOddsCsv(std::ostream& out, const TOddsOutcome& outcome);
void WriteOddsJson(std::ostream& out, const TOddsOutcome& outcome);

}  // namespace quintrel::sim_tool
