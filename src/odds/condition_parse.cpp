/*
 * Turns typed TEAM=TABLE text into a TCondition. The table after the last '=' is read by
 * ParseOddsTable, and the team before it is resolved among the field's entrants by FindEntrant
 * through ResolveTeam. Every failure becomes a TError::BadCondition.
 */
#include "odds/condition_parse.h"

#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "sim/vocabulary.h"

namespace quintrel {

namespace {

// How a message lists an entrant: "#17", or its decided slot for a record of
// its own.
std::string Label(const TOddsEntrant& e) {
  // A positive TeamSlot is the entrant's field position; an entrant without one is labelled by the
  // slot its record is decided into.
  if (e.TeamSlot > 0) return "#" + std::to_string(e.TeamSlot);
  return "decided " + FormatTableSlot(*e.Decided);
}

}  // namespace

std::vector<TTeamName> EntrantNames(const TOddsField& field) {
  std::vector<TTeamName> names;
  names.reserve(field.Entrants.size());
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    const TOddsEntrant& entrant = field.Entrants[e];
    // The entrant's index is the Id that ResolveTeam returns, so FindEntrant can hand it straight
    // back as the entrant.
    names.push_back({NameOf(entrant.Record), static_cast<int>(e), Label(entrant)});
  }
  return names;
}

int ParseOddsTable(std::string_view text) {
  const int level = ParseTableName(text);
  // ParseTableName gives 0 for text that names no table.
  if (level == 0) throw TError::BadCondition(UnknownTableText(text));
  return level;
}

int FindEntrant(const TOddsField& field, std::string_view team) {
  const std::vector<TTeamName> names = EntrantNames(field);
  const TTeamMatch match = ResolveTeam(names, team);
  if (match.Miss == TTeamMiss::None) return match.Id;
  // The detail comes from TeamMissText; only an unknown name also gets the lead naming the team.
  std::string problem = TeamMissText(names, team, match);
  if (match.Miss == TTeamMiss::Unknown) {
    problem = "no team \"" + std::string(team) + "\" in the field" + problem;
  }
  throw TError::BadCondition(problem);
}

TCondition ParseCondition(const TOddsField& field, TConditionKind kind, std::string_view text) {
  // rfind keeps an '=' inside a team name: "A=B=Champion" gives team "A=B" and table "Champion".
  const std::size_t equals = text.rfind('=');
  if (equals == std::string_view::npos) {
    throw TError::BadCondition("\"" + std::string(text) + "\" is not TEAM=TABLE");
  }
  const int level = ParseOddsTable(text.substr(equals + 1));
  return {kind, FindEntrant(field, text.substr(0, equals)), level};
}

}  // namespace quintrel
