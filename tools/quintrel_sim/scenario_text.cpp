/*
 * Turns a scenario and a game model into the sentences and JSON that reports print about what
 * their numbers stand on. ScenarioText builds the sentence from the results path and game count
 * and from the what-if conditions, each named through the field's entrants. ScenarioLine
 * capitalises that sentence for a line of its own. ConditionsJson, ModelJson and ScoringJson give
 * the same facts as ordered JSON.
 */
#include "scenario_text.h"

#include "data/cp1252.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

const TTeam& EntrantRecord(const TOddsField& field, const TCondition& c) {
  // c.Entrant is used directly as an index into the field's entrants.
  return field.Entrants[static_cast<std::size_t>(c.Entrant)].Record;
}

}  // namespace

std::string ScenarioText(const TOddsField& field, const TScenario& scenario) {
  std::string text;
  if (!scenario.Results.empty()) {
    text = "after the " + std::to_string(scenario.ResultGames) +
           (scenario.ResultGames == 1 ? " game in " : " games in ") +
           EscapedText(scenario.ResultsPath);
  }
  const std::vector<TCondition>& conditions = scenario.Conditions;
  // With no what-ifs the result is the results phrase alone, with no chance appended, or empty
  // when there are no results either.
  if (conditions.empty()) return text;
  text += text.empty() ? "what if " : ", what if ";
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const TCondition& c = conditions[k];
    // Joins as a list: nothing before the first, " and " before the last, ", " elsewhere. For
    // example, three conditions give "A reaches X, B reaches Y and C goes out before Z".
    text += k == 0 ? "" : k + 1 == conditions.size() ? " and " : ", ";
    text += ShownName(NameOf(EntrantRecord(field, c)));
    text += c.Kind == TConditionKind::Lock ? " reaches " : " goes out before ";
    text += TableName(kLevelTable[c.Level]);
  }
  return text + ": this scenario has a " + PercentText(scenario.Chance) + "% chance";
}

std::string ScenarioLine(const TOddsField& field, const TScenario& scenario) {
  std::string line = ScenarioText(field, scenario);
  if (line.empty()) return line;
  // Capitalises by ASCII offset; both openings ScenarioText can produce, "after" and "what if",
  // start with a lowercase letter.
  line[0] = static_cast<char>(line[0] - 'a' + 'A');  // "what if" or "after"
  return line + "\n";
}

nlohmann::ordered_json ConditionsJson(const TOddsField& field, const TScenario& scenario) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  const auto add = [&](const TCondition& c, const char* kind) {
    list.push_back({{"team", Utf8OfBytes(NameOf(EntrantRecord(field, c)))},
                    {"table", TableName(kLevelTable[c.Level])},
                    {"kind", kind}});
  };
  // Results come first in file order, then the what-ifs in parsed order: locks, then outs.
  for (const TCondition& c : scenario.Results) add(c, "result");
  for (const TCondition& c : scenario.Conditions) {
    add(c, c.Kind == TConditionKind::Lock ? "lock" : "out");
  }
  return list;
}

std::string ModelLine(const TGameModel& model) { return "Model: " + ModelLabel(model) + "\n"; }

nlohmann::ordered_json ModelJson(const TGameModel& model) {
  nlohmann::ordered_json json{{"name", ModelName(model.Kind)}};
  if (model.Kind == TModelKind::Seed) json["slope"] = model.Slope;
  if (model.Kind == TModelKind::Rating) {
    json["ratings"] = model.Ratings.File;
    json["scale"] = model.Scale;
  }
  return json;
}

nlohmann::ordered_json ScoringJson(const TScoring& scoring) {
  nlohmann::ordered_json json{{"points", scoring.Points},
                              {"rank_bonus", scoring.Bonus == TBonus::Rank}};
  json["bonus"] = scoring.Bonus == TBonus::None ? nlohmann::ordered_json(nullptr)
                                                : nlohmann::ordered_json(BonusName(scoring.Bonus));
  return json;
}

}  // namespace quintrel::sim_tool
