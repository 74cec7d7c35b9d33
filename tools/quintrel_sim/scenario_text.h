// How a report states what its numbers stand on: the scenario that --lock
// and --out make (a sentence with its chance, and the conditions as JSON),
// and the game model (a line, and JSON).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "odds/odds_field.h"

namespace quintrel::sim_tool {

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

// "Model: seed (k = 0.1786)\n", ModelLabel on a line of its own.
std::string ModelLine(const TGameModel& model);

// {name} for record; {name, slope} for seed; {name, ratings, scale} for
// rating, ratings the file as named.
nlohmann::ordered_json ModelJson(const TGameModel& model);

}  // namespace quintrel::sim_tool
