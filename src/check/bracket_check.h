// Checking a hand-edited bracket file: what the Run's reload makes of every
// line, what looks like a mistake, and what would stop or stall the Run. The
// file is read by the Run's own reader (ReadBracketFrom), so the check sees
// exactly the records the Run plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/bracket_findings.h"

namespace quintrel {

struct TBracketCheck {
  bool Opened = false;         // false: the file could not be opened, nothing else is set
  std::int64_t LinesRead = 0;  // physical lines reached, the Ctrl-Z's own line included
  int AcceptedLines = 0;
  int SkippedLines = 0;
  int Warnings = 0;
  int Errors = 0;
  // Line by line in file order, each line's note first; consecutive lines
  // skipped for the same reason share one note at the first of them ("with
  // the 3 lines after it"). The findings of the whole file (Line 0) come last.
  std::vector<TFinding> Findings;
};

// Reads the bracket file at path as the Run's reload does and judges it. The
// reader goes on past the 112th accepted line, only to report the lines it
// skips there. Every table and CurrentTeam are put back as they were before
// the call, also when it raises: a read or close failure raises the
// input/output error. When the file cannot be opened, Opened is false.
TBracketCheck CheckBracketFile(const std::string& path);

}  // namespace quintrel
