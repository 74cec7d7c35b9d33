// The --json output of `quintrel-sim run`.
#pragma once

#include <string>
#include <string_view>

#include "run_command.h"

namespace quintrel::sim_tool {

// One JSON object: state, seed_text, state_after, error (null or the message),
// tables (every table's records in slot order as name, rank, wins, losses) and
// shown (every slot report in order). Byte texts are read as Latin-1. Reads
// the tables as they stand.
std::string JsonReport(const TRunOutcome& outcome, std::string_view seed_text);

}  // namespace quintrel::sim_tool
