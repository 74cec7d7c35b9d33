// What-if conditions as a user types them: TEAM=TABLE, TEAM a name or a field
// position, TABLE a result table's name in any case.
#pragma once

#include <string_view>
#include <vector>

#include "odds/conditions.h"
#include "sim/odds_field.h"
#include "sim/vocabulary.h"

namespace quintrel {

// Every entrant of the field as ResolveTeam takes it: its name, its index as
// the Id, labelled "#P" (a decided record of its own: "decided Last32 slot
// 3"). Cannot fail.
std::vector<TTeamName> EntrantNames(const TOddsField& field);

// The level of a table name as ParseTableName reads it. Throws
// TError::BadCondition naming the text and the tables there are.
int ParseOddsTable(std::string_view text);

// The entrant TEAM (UTF-8) names, as ResolveTeam finds it among
// EntrantNames. Throws TError::BadCondition for a position out of range, a
// name no entrant bears (listing near matches) or one that several bear
// (listing them with their positions).
int FindEntrant(const TOddsField& field, std::string_view team);

// "TEAM=TABLE", split at the last "=", as a condition of the given kind.
// Throws TError::BadCondition as the two above, or when there is no "=".
TCondition ParseCondition(const TOddsField& field, TConditionKind kind, std::string_view text);

}  // namespace quintrel
