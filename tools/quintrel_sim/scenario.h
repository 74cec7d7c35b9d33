// What a command's numbers stand on besides the field and the model: the
// games already played (--results) and the what-if conditions (--lock,
// --out).
#pragma once

#include <string>
#include <vector>

#include "odds/conditions.h"

namespace quintrel::sim_tool {

struct TScenario {
  std::string ResultsPath;             // --results as typed; empty without
  std::vector<TCondition> Results;     // a lock per result, in the file's order
  int ResultGames = 0;                 // the games the results decide
  std::vector<TCondition> Conditions;  // the what-ifs: --lock, then --out
  // The exact chance that the what-ifs all hold, given the results (which
  // happened, and are no part of the scenario); 1 without what-ifs.
  double Chance = 1.0;
};

}  // namespace quintrel::sim_tool
