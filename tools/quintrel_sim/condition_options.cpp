/*
 * Adds the shared --lock and --out options, turns their TEAM=TABLE strings into conditions against
 * a field, and renders the conditions back as a sentence, a line or a JSON array. The rendering
 * functions index the field by each condition's Entrant and Level, so they need the same field
 * ParseConditions read the strings against. Percentages go through PercentText so that tiny or
 * near-certain chances do not round to 0 or 100.
 */
#include "condition_options.h"

#include <tuple>

#include "data/cp1252.h"
#include "odds/condition_parse.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

// Entrant is an index into field.Entrants set by ParseCondition against this same field.
const TTeam& EntrantRecord(const TOddsField& field, const TCondition& c) {
  return field.Entrants[static_cast<std::size_t>(c.Entrant)].Record;
}

}  // namespace

void AddConditionOptions(CLI::App& command, TConditionOptions& options) {
  // One loop declares both options from a name, a target vector and a help text, so they share the
  // same type name and policies.
  for (const auto& [name, texts, help] :
       {std::tuple{"--lock", &options.Locks,
                   "What if TEAM wins every game on its way into TABLE (last32, last16, last8, "
                   "finalfour, finalists, champion); TEAM is a name or #P, its field position "
                   "1-64. Repeatable"},
        std::tuple{"--out", &options.Outs,
                   "What if TEAM does not reach TABLE (it loses some game on the way). "
                   "Repeatable"}}) {
    // TakeAll keeps every repetition instead of only the last, and allow_extra_args(false) makes
    // each occurrence take exactly one value.
    command.add_option(name, *texts, help)
        ->type_name("TEAM=TABLE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  }
}

std::vector<TCondition> ParseConditions(const TOddsField& field, const TConditionOptions& options) {
  std::vector<TCondition> conditions;
  // All locks come before all outs, so reports list them in that order however they were mixed on
  // the command line.
  for (const std::string& text : options.Locks) {
    conditions.push_back(ParseCondition(field, TConditionKind::Lock, text));
  }
  for (const std::string& text : options.Outs) {
    conditions.push_back(ParseCondition(field, TConditionKind::Out, text));
  }
  return conditions;
}

std::string PercentText(double p) {
  // A value of 0.00004 would print 0.00 at two decimals, so it shows "<0.01"; 0.99996 would round
  // to 100.00, so it shows ">99.99". Exact 0 and 1 pass both tests and print plainly.
  if (p > 0 && p < 0.00005) return "<0.01";
  if (p < 1 && p >= 0.99995) return ">99.99";
  return FixedText(p * 100, 2);
}

std::string ScenarioText(const TOddsField& field, const std::vector<TCondition>& conditions,
                         double chance) {
  if (conditions.empty()) return {};
  std::string text = "what if ";
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const TCondition& c = conditions[k];
    // No separator before the first item, " and " before the last, ", " between the others: with
    // three conditions this gives "A ..., B ... and C ...".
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
  // ScenarioText starts in lower case so it can follow other text; only its first letter is raised
  // here to start a sentence of its own.
  line[0] = 'W';  // the text starts with "what if"
  return line + "\n";
}

nlohmann::ordered_json ConditionsJson(const TOddsField& field,
                                      const std::vector<TCondition>& conditions) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const TCondition& c : conditions) {
    // Names are converted from code-page bytes to UTF-8 for JSON, where the text forms use
    // ShownName instead.
    list.push_back({{"team", Utf8OfBytes(NameOf(EntrantRecord(field, c)))},
                    {"table", TableName(kLevelTable[c.Level])},
                    {"kind", c.Kind == TConditionKind::Lock ? "lock" : "out"}});
  }
  return list;
}

}  // namespace quintrel::sim_tool
