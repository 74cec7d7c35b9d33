// What one `quintrel-sim odds` produced: everything its output formats write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "odds/odds_simulation.h"
#include "scenario.h"

namespace quintrel::sim_tool {

struct TOddsOutcome {
  std::string BracketPath;     // the file the field was read from
  bool BracketLoaded = false;  // false: the tables as at start-up (no file)
  TOddsField Field;
  TGameModel Model;    // the odds stand on it
  TOdds Odds;          // exact, or the simulated fractions; under the conditions
  TScenario Scenario;  // the results and the what-if conditions
  // Set for a simulation: N, S and the counts behind Odds.
  std::optional<TSimulatedOdds> Simulated;
  bool StateFromClock = false;  // S was not given on the command line
};

}  // namespace quintrel::sim_tool
