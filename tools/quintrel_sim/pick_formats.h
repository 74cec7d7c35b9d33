// The output formats of `quintrel-sim pick`, chosen by --format.
#pragma once

#include <ostream>
#include <span>

#include "format_table.h"
#include "pick_outcome.h"

namespace quintrel::sim_tool {

using TPickFormat = TOutputFormat<TPickOutcome>;

// Every format, the default ("text") first: text, csv, json. The writers take the outcome and
// nothing else:
// - text: the bracket by region and round (Last32 to FinalFour per region, then the
//   finalists and the champion), its expected score beside the lower rank's,
//   and with --pool-size both brackets' chances to win the pool.
// - csv: the bracket as an entry file (the core's EntryCsv): header
//   table,slot,team_name,team_region,team_rank,chance,points and 63 lines.
// - json: one JSON object: "scoring", "expected_score", "lower_rank_score", "picks"
//   and, with --pool-size, "pool".
std::span<const TPickFormat> PickFormats();

}  // namespace quintrel::sim_tool
