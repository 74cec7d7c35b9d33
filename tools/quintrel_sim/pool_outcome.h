// What one `quintrel-sim pool` produced: everything its output formats write.
#pragma once

#include <string>
#include <vector>

#include "pool/pool_score.h"
#include "pool/scoring.h"

namespace quintrel::sim_tool {

struct TPoolOutcome {
  std::string BracketPath;
  bool BracketLoaded = false;
  std::vector<std::string> Entries;  // the entry files as typed
  TScoring Scoring;
  std::vector<double> Payouts;
  bool StateFromClock = false;
  TPoolResult Result;
};

}  // namespace quintrel::sim_tool
