// The readable output of `quintrel-sim run`.
#pragma once

#include <string>

#include "run_command.h"

namespace quintrel::sim_tool {

// Each region's winners round by round, the Final Four, the finalists and the
// champion, read from the tables as they stand; then the state the Run started
// from with the command that replays it, and the state after. Names are read
// as Latin-1 and written as UTF-8.
std::string TextReport(const TRunOutcome& outcome, const TRunOptions& options);

}  // namespace quintrel::sim_tool
