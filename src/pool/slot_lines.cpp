/*
 * Reads table,slot,team records into slot lines and, when a record names a team that cannot go
 * there, says why in words. ReadSlotLines parses the table and 1-based slot of each record and
 * lets the caller's placed callback see the line. It then asks MatchTeam, which resolves the name
 * among the teams that can reach the slot. When that fails, MatchTeam picks the most telling
 * problem: a decided slot, a team of the field kept off the path, or an unknown name.
 */
#include "pool/slot_lines.h"

#include <charconv>

#include "data/cp1252.h"
#include "odds/odds_csv.h"
#include "pool/entry.h"
#include "sim/vocabulary.h"

namespace quintrel {

namespace {

std::string EntrantName(const TOddsField& field, int level, int origin) {
  return Utf8OfBytes(NameOf(field.Entrants[PickedEntrant(field, level, origin)].Record));
}

// Why the team at `origin`, as `team` names it, cannot reach a level's slot:
// off its path (the teams that can reach it then named), or kept from it by
// a decided slot of the bracket file on the way.
std::string UnreachableText(const TOddsField& field, int level, int slot, int origin,
                            const std::string& team, const std::string& reachable) {
  const std::string text = team + " cannot reach " + FormatTableSlot(LevelSlot(level, slot));
  // The loop runs only when the origin's path leads through the slot, and reports the lowest level
  // on the way that the bracket file decided for another team. When the team is off the path, or
  // nothing decided stands against it, the reachable teams are listed instead.
  for (int below = 1; below < level && PathSlot(level, origin) == slot; ++below) {
    const int on_path = PathSlot(below, origin);
    if (!field.IsDecided(below, on_path) || field.DecidedOrigin[below][on_path] == origin) {
      continue;
    }
    return text + ": " + FormatTableSlot(LevelSlot(below, on_path)) + " is decided for \"" +
           EntrantName(field, below, field.DecidedOrigin[below][on_path]) +
           "\" in the bracket file";
  }
  return text + " (the teams that can reach it: " + reachable + ")";
}

// The origin a team column names for a slot, or a problem in words.
struct TPickedTeam {
  int Origin = -1;
  std::string Problem;
};

TPickedTeam MatchTeam(const TOddsField& field, int level, int slot, const std::string& text,
                      std::string_view decided_advice) {
  const std::string where = FormatTableSlot(LevelSlot(level, slot));
  const std::string decided =
      field.IsDecided(level, slot)
          ? where + " is decided for \"" +
                EntrantName(field, level, field.DecidedOrigin[level][slot]) +
                "\" in the bracket file" + std::string(decided_advice)
          : std::string();
  // Only the teams that can reach the slot are named; #P is any position.
  std::vector<TTeamName> names;
  const int first = FirstOrigin(level, slot);
  // A slot at level L draws from 1 << L consecutive origins, so level 1 spans 2 and each level up
  // doubles that. Of these, only the origins CanHold accepts are named, each also by its 1-based
  // position as #P.
  for (int origin = first; origin < first + (1 << level); ++origin) {
    if (!CanHold(field, level, slot, origin)) continue;
    names.push_back({NameOf(field.Entrants[PickedEntrant(field, level, origin)].Record), origin,
                     "#" + std::to_string(origin + 1)});
  }
  std::string known;
  for (const TTeamName& name : names) {
    known += (known.empty() ? "\"" : ", \"") + Utf8OfBytes(name.Name) + "\"";
  }
  const auto team_name = [&field](int origin) {
    return "\"" + Utf8OfBytes(NameOf(field.Entrants[origin].Record)) + "\"";
  };
  const TTeamMatch match = ResolveTeam(names, text);
  // A position can name any origin, even one that cannot hold the slot; that case is caught here,
  // and the decided slot is blamed only when the team's path runs through it.
  if (match.ByPosition && !CanHold(field, level, slot, match.Id)) {
    if (!decided.empty() && PathSlot(level, match.Id) == slot) return {-1, decided};
    return {-1, UnreachableText(field, level, slot, match.Id,
                                text + " (" + team_name(match.Id) + ")", known)};
  }
  switch (match.Miss) {
    case TTeamMiss::None: return {match.Id, {}};
    case TTeamMiss::BadPosition:
    case TTeamMiss::Ambiguous: return {-1, TeamMissText(names, text, match)};
    case TTeamMiss::Unknown: break;
  }
  // An unknown name on a decided slot is reported as the decision, since no other team could be
  // taken there.
  if (!decided.empty()) return {-1, decided};
  // A team of the field that cannot reach the slot is named as such.
  std::vector<TTeamName> teams;
  // Searching again among all teams of the field tells an existing team that cannot reach the slot
  // apart from a name the field lacks.
  for (int origin = 0; origin < kOrigins; ++origin) {
    teams.push_back({NameOf(field.Entrants[origin].Record), origin, {}});
  }
  if (const TTeamMatch team = ResolveTeam(teams, text); team.Miss == TTeamMiss::None) {
    return {-1, UnreachableText(field, level, slot, team.Id, team_name(team.Id), known)};
  }
  return {-1, "unknown team \"" + text + "\" for " + where +
                  " (the teams that can reach it: " + known + ")"};
}

}  // namespace

std::vector<TSlotLine> ReadSlotLines(const std::vector<TCsvRecord>& records,
                                     const std::string& name, const TOddsField& field,
                                     std::string_view decided_advice,
                                     const std::function<void(const TSlotLine&)>& placed,
                                     std::string_view about) {
  std::vector<TSlotLine> lines;
  for (const TCsvRecord& record : records) {
    const std::vector<std::string>& columns = record.Fields;
    // Only the first record may be a header, recognised by its first field.
    if (&record == &records.front() && CsvHeaderKey(columns[0]) == "table") continue;
    const auto fail = [&](const std::string& problem) {
      return CsvLineError(name, record.Line, std::string(about) + problem);
    };
    if (columns.size() < 3) throw fail("expected table,slot,team_name");
    TSlotLine line;
    line.Line = record.Line;
    line.Level = ParseTableName(columns[0]);
    if (line.Level == 0) throw fail(UnknownTableText(columns[0]));
    const std::string_view slot_text = CsvValue(record, 1);
    const int slots = LevelSlots(line.Level);
    int slot = 0;
    const auto [slot_end, slot_error] =
        std::from_chars(slot_text.data(), slot_text.data() + slot_text.size(), slot);
    // The slot must be all digits and within 1..LevelSlots: "", "0", "3a" and one past the last
    // slot all fail.
    if (slot_text.empty() || slot_error != std::errc{} ||
        slot_end != slot_text.data() + slot_text.size() || slot < 1 || slot > slots) {
      throw fail("slot \"" + columns[1] + "\" of " +
                 std::string(TableName(kLevelTable[line.Level])) + " is not a number from 1 to " +
                 std::to_string(slots));
    }
    // Slots are stored 0-based from here on.
    line.Slot = slot - 1;
    // The callback sees the line with Origin still -1 and may throw its own problem before the
    // team is checked.
    if (placed) placed(line);
    const TPickedTeam match = MatchTeam(field, line.Level, line.Slot, columns[2], decided_advice);
    if (match.Origin < 0) throw fail(match.Problem);
    line.Origin = match.Origin;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace quintrel
