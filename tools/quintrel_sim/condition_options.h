// The what-if options `odds`, `pick` and `pool` share: --lock TEAM=TABLE and
// --out TEAM=TABLE, and how a report states the scenario they make.
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "odds/conditions.h"
#include "odds/odds_field.h"

namespace quintrel::sim_tool {

struct TConditionOptions {
  // As typed, TEAM=TABLE each.
  std::vector<std::string> Locks, Outs;
};

// --lock and --out, each repeatable.
void AddConditionOptions(CLI::App& command, TConditionOptions& options);

// The locks, then the outs, read against the field. Throws
// TError::BadCondition as ParseCondition does; whether they can all hold is
// for ApplyConditions to say.
std::vector<TCondition> ParseConditions(const TOddsField& field, const TConditionOptions& options);

// "what if A reaches Champion and B goes out before Last16: this scenario has
// a 1.23% chance", the names as the window shows them, to go on a sentence
// (the picture's footer); empty without conditions. `chance` is that of the
// scenario in the field without them.
std::string ScenarioText(const TOddsField& field, const std::vector<TCondition>& conditions,
                         double chance);

// "What if A reaches Champion and B goes out before Last16: this scenario
// has a 1.23% chance\n", the names as the window shows them; empty without
// conditions. `chance` is that of the scenario in the field without them.
std::string ScenarioLine(const TOddsField& field, const std::vector<TCondition>& conditions,
                         double chance);

// The conditions as a JSON array of {team, table, kind}.
nlohmann::ordered_json ConditionsJson(const TOddsField& field,
                                      const std::vector<TCondition>& conditions);

// A probability in percent with two decimals; a chance that is neither 0 nor
// 1 never prints as either.
std::string PercentText(double p);

}  // namespace quintrel::sim_tool
