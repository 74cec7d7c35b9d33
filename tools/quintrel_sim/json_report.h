// The --json output of `quintrel-sim run`.
#pragma once

#include <string>

#include "run_outcome.h"

namespace quintrel::sim_tool {

// One JSON object: state, seed_text, state_after, error (null or the message),
// tables (every table's records in slot order as name, rank, wins, losses) and
// shown (every slot report in order). Names are read as Windows-1252
// (data/cp1252.h); the seed text is UTF-8 as typed, a byte that is not part
// of well-formed UTF-8 showing as U+FFFD.
std::string JsonReport(const TRunOutcome& outcome);

}  // namespace quintrel::sim_tool
