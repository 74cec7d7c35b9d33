// The --json output of `quintrel-sim run`.
#pragma once

#include <string>

#include "run_outcome.h"

namespace quintrel::sim_tool {

// One JSON object: state, seed_text, state_after, error (null or the message),
// tables (every table's records in slot order as name, rank, wins, losses) and
// shown (every slot report in order). Byte texts are read as Latin-1.
std::string JsonReport(const TRunOutcome& outcome);

}  // namespace quintrel::sim_tool
