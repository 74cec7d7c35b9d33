// The output formats of `quintrel-sim run`, chosen by --format: a table of
// writers that all take the Run's outcome and nothing else.
#pragma once

#include <ostream>
#include <span>

#include "format_table.h"
#include "run_outcome.h"

namespace quintrel::sim_tool {

using TRunFormat = TOutputFormat<TRunOutcome>;

// Every format, the default ("text") first: text, json. The writers take the outcome and nothing
// else:
// - text: each region's winners round by round, the Final Four, the finalists and the
//   champion, as the Run left the tables; then the state the Run started
//   from with the command that replays it, and the state after. Names are read
//   as Windows-1252 (data/cp1252.h) and written as UTF-8, and names and
//   arguments show control characters as escapes (shown_text.h).
// - json: one JSON object on one line: state, seed_text, state_after, error (null or
//   the message), tables (every table's records in slot order as name, rank,
//   wins, losses) and shown (every slot report in order). Names are read as
//   Windows-1252 (data/cp1252.h); the seed text is UTF-8 as typed, a byte that
//   is not part of well-formed UTF-8 showing as U+FFFD.
std::span<const TRunFormat> RunFormats();

}  // namespace quintrel::sim_tool
