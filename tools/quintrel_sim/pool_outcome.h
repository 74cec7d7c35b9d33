// What one `quintrel-sim pool` produced: everything its output formats write.
#pragma once

#include <string>
#include <vector>

#include "model/game_model.h"
#include "pool/pool_score.h"
#include "pool/scoring.h"
#include "scenario.h"
#include "sim/odds_field.h"

namespace quintrel::sim_tool {

struct TPoolOutcome {
  std::string BracketPath;
  bool BracketLoaded = false;
  std::vector<std::string> Entries;  // the names: entry files as typed, then pool files' entries
  TOddsField Field;                  // with the locks as decided slots
  TGameModel Model;                  // the tournaments are played under it
  TScenario Scenario;                // the results and the what-if conditions
  TScoring Scoring;
  std::vector<double> Payouts;
  bool StateFromClock = false;
  TPoolResult Result;
};

}  // namespace quintrel::sim_tool
