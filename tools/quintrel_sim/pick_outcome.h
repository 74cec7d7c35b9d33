// What one `quintrel-sim pick` produced: everything its output formats write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "pool/best_bracket.h"
#include "pool/entry.h"
#include "pool/pool_pick.h"
#include "pool/scoring.h"
#include "scenario.h"
#include "sim/odds_field.h"

namespace quintrel::sim_tool {

// With --pool-size: the search for the bracket most likely to win.
struct TPoolSearch {
  int Opponents = 0;                // K
  std::string OpponentSource;       // "model", or the pick-rate file as typed
  std::uint32_t State = 0;          // S of the tournaments
  std::uint32_t OpponentState = 0;  // the opponents' own stream
  bool StateFromClock = false;
  std::uint64_t Tournaments = 0;  // N
  TPoolPick Pick;
};

struct TPickOutcome {
  std::string BracketPath;
  bool BracketLoaded = false;
  TOddsField Field;    // with the locks as decided slots
  TGameModel Model;    // the chances stand on it
  TScenario Scenario;  // the results and the what-if conditions
  TSlotChances Chances{};
  TScoring Scoring;
  TSlotChances UpsetGains{};  // under the upset bonus (ScoringUpsetGains)
  TPickValues Values{};       // each pick's expected points
  // --force: the picks in words ("Coldwater reaches Champion") and what
  // they give up against the best bracket without them (win chance: with
  // --pool-size, against the most likely winner without them).
  std::vector<std::string> Forced;
  double GivenUpScore = 0;
  double GivenUpWinChance = 0;
  TEntry Entry;               // the bracket printed
  double ExpectedScore = 0;   // its exact expected score
  double LowerRankScore = 0;  // that of picking the lower rank in every game
  std::optional<TPoolSearch> Pool;
};

}  // namespace quintrel::sim_tool
