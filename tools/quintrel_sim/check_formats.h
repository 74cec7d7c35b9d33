// The output formats of `quintrel-sim check`: the findings of a bracket check as a
// compiler writes its diagnostics, or as one JSON object.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "check/bracket_check.h"
#include "format_table.h"

namespace quintrel::sim_tool {

// What one `quintrel-sim check` found: everything an output format writes.
struct TCheckOutcome {
  std::string Path;  // as typed
  TBracketCheck Check;
};

using TCheckFormat = TOutputFormat<TCheckOutcome>;

// Every format of check, the default ("text") first. The writers take the outcome and nothing else:
// - text: one line per finding, "FILE:LINE: SEVERITY: MESSAGE" ("FILE: SEVERITY:
//   MESSAGE" for the whole file), then the summary "FILE: N lines read: A
//   accepted, S skipped; E errors, W warnings". Names are shown as the window
//   shows them, control characters escaped; the path as typed, escaped alike.
// - json: {"file", "lines_read", "accepted", "skipped", "errors", "warnings",
//   "findings": [{"line" (null for the whole file), "severity", "kind"
//   (FindingId), "message", and for an accepted line "position", "table",
//   "slot", "region", "record" {"name", "rank", "wins", "losses"}, then
//   "decided" (result lines) or "opponent" {"slot", "line"} (team lines)}]}.
//   Names are read as Windows-1252; the path is UTF-8 as typed.
std::span<const TCheckFormat> CheckFormats();

}  // namespace quintrel::sim_tool
