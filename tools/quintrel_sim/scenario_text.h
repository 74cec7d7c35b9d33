// How a report states what its numbers stand on: the scenario that
// --results, --lock and --out make (a sentence with its chance, and the
// conditions as JSON),
// and the game model (a line, and JSON).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "pool/scoring.h"
#include "scenario.h"
#include "sim/odds_field.h"

namespace quintrel::sim_tool {

// "what if A reaches Champion and B goes out before Last16: this scenario has
// a 1.23% chance", the names as the window shows them, to go on a sentence
// (the picture's footer); after results it begins "after the 56 games in
// FILE" (", what if ..." when there are what-ifs too), the chance then given
// the results. Empty without results and what-ifs.
std::string ScenarioText(const TOddsField& field, const TScenario& scenario);

// ScenarioText as a line of its own, beginning with a capital ("What if ...",
// "After the 56 games in FILE ..."), ended by LF; empty when the text is.
std::string ScenarioLine(const TOddsField& field, const TScenario& scenario);

// The results and the what-ifs as a JSON array of {team, table, kind}, kind
// "result" (first, in the file's order), "lock" or "out".
nlohmann::ordered_json ConditionsJson(const TOddsField& field, const TScenario& scenario);

// "Model: seed (k = 0.1786)\n", ModelLabel on a line of its own.
std::string ModelLine(const TGameModel& model);

// {name} for record; {name, slope} for seed; {name, ratings, scale} for
// rating, ratings the file as named.
nlohmann::ordered_json ModelJson(const TGameModel& model);

// The scoring as the json reports give it: points, rank_bonus (whether the
// bonus is rank) and bonus (its name, or null without one).
nlohmann::ordered_json ScoringJson(const TScoring& scoring);

}  // namespace quintrel::sim_tool
