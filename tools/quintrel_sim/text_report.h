// The readable output of `quintrel-sim run`.
#pragma once

#include <string>

#include "run_outcome.h"

namespace quintrel::sim_tool {

// Each region's winners round by round, the Final Four, the finalists and the
// champion, as the Run left the tables; then the state the Run started
// from with the command that replays it, and the state after. Names are read
// as Latin-1 and written as UTF-8.
std::string TextReport(const TRunOutcome& outcome);

}  // namespace quintrel::sim_tool
