// What one `quintrel-sim pool` produced: everything its output formats write.
#pragma once

#include <string>
#include <vector>

#include "model/game_model.h"
#include "pool/entry_standing.h"
#include "pool/exact_pool.h"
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
  TExactPlan Plan;  // Exact: the figures are over every remaining outcome
  TPoolResult Result;
  std::uint64_t Outcomes = 0;             // when exact
  std::vector<TEntryStanding> Standings;  // per entry: score so far and the most still possible
  std::vector<bool> Eliminated;           // per entry
  bool ShowGames = false;                 // --games
  std::vector<TPoolGame> Games;           // when exact: the next games
};

}  // namespace quintrel::sim_tool
