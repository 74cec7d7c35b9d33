#include "scenario_text.h"

#include "data/cp1252.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

const TTeam& EntrantRecord(const TOddsField& field, const TCondition& c) {
  return field.Entrants[static_cast<std::size_t>(c.Entrant)].Record;
}

}  // namespace

std::string ScenarioText(const TOddsField& field, const std::vector<TCondition>& conditions,
                         double chance) {
  if (conditions.empty()) return {};
  std::string text = "what if ";
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const TCondition& c = conditions[k];
    text += k == 0 ? "" : k + 1 == conditions.size() ? " and " : ", ";
    text += ShownName(NameOf(EntrantRecord(field, c)));
    text += c.Kind == TConditionKind::Lock ? " reaches " : " goes out before ";
    text += TableName(kLevelTable[c.Level]);
  }
  return text + ": this scenario has a " + PercentText(chance) + "% chance";
}

std::string ScenarioLine(const TOddsField& field, const std::vector<TCondition>& conditions,
                         double chance) {
  std::string line = ScenarioText(field, conditions, chance);
  if (line.empty()) return line;
  line[0] = 'W';  // the text starts with "what if"
  return line + "\n";
}

nlohmann::ordered_json ConditionsJson(const TOddsField& field,
                                      const std::vector<TCondition>& conditions) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TCondition& c : conditions) {
    list.push_back({{"team", Utf8OfBytes(NameOf(EntrantRecord(field, c)))},
                    {"table", TableName(kLevelTable[c.Level])},
                    {"kind", c.Kind == TConditionKind::Lock ? "lock" : "out"}});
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

}  // namespace quintrel::sim_tool
