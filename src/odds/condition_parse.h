// What-if conditions as a user types them: TEAM=TABLE, TEAM a name or a field
// position, TABLE a result table's name in any case.
#pragma once

#include <string_view>

#include "odds/conditions.h"
#include "odds/odds_field.h"

namespace quintrel {

// The level of a table name in any case: "last32" 1, "last16" 2, "last8" 3,
// "finalfour" 4, "finalists" 5, "champion" 6. Throws TError::BadCondition
// naming the text and the tables there are.
int ParseOddsTable(std::string_view text);

// The entrant TEAM names: "#P" the team in field position P (1 to 64), or a
// name, matched against each entrant's name as its Windows-1252 bytes decode,
// ignoring case (TEAM is UTF-8). Throws TError::BadCondition for a position
// out of range, a name no entrant bears (listing near matches) or one that
// several bear (listing them with their positions).
int FindEntrant(const TOddsField& field, std::string_view team);

// "TEAM=TABLE", split at the last "=", as a condition of the given kind.
// Throws TError::BadCondition as the two above, or when there is no "=".
TCondition ParseCondition(const TOddsField& field, TConditionKind kind, std::string_view text);

}  // namespace quintrel
