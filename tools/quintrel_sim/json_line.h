// How the formats write JSON: one object per output, on one line.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

namespace quintrel::sim_tool {

// Keys stay in the order the writer adds them.
using TJson = nlohmann::ordered_json;

// Writes `report` on one line and a newline: compact, ", " and ": " between
// items, non-ASCII text as UTF-8, a byte that is not part of well-formed UTF-8
// shown as U+FFFD (the report is written whatever its strings hold).
void WriteJsonLine(std::ostream& out, const TJson& report);

}  // namespace quintrel::sim_tool
