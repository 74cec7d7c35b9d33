#include "pool/entry_file.h"

#include <array>
#include <charconv>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "odds/odds_csv.h"
#include "sim/vocabulary.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

std::string EntrantName(const TOddsField& field, int level, int origin) {
  return Utf8OfBytes(NameOf(field.Entrants[PickedEntrant(field, level, origin)].Record));
}

// The origin a team column names for a slot, or a problem in words.
struct TPickedTeam {
  int Origin = -1;
  std::string Problem;
};

TPickedTeam MatchTeam(const TOddsField& field, int level, int slot, const std::string& text) {
  const std::string where = FormatTableSlot(LevelSlot(level, slot));
  const std::string decided =
      field.IsDecided(level, slot)
          ? where + " is decided for \"" +
                EntrantName(field, level, field.DecidedOrigin[level][slot]) +
                "\" in the bracket file; pick it"
          : std::string();
  // Only the teams that can reach the slot are named; #P is any position.
  std::vector<TTeamName> names;
  const int first = FirstOrigin(level, slot);
  for (int origin = first; origin < first + (1 << level); ++origin) {
    if (!CanHold(field, level, slot, origin)) continue;
    names.push_back({NameOf(field.Entrants[PickedEntrant(field, level, origin)].Record), origin,
                     "#" + std::to_string(origin + 1)});
  }
  const TTeamMatch match = ResolveTeam(names, text);
  if (match.ByPosition && !CanHold(field, level, slot, match.Id)) {
    if (!decided.empty() && PathSlot(level, match.Id) == slot) return {-1, decided};
    return {-1, text + " (\"" + Utf8OfBytes(NameOf(field.Entrants[match.Id].Record)) +
                    "\") cannot reach " + where};
  }
  switch (match.Miss) {
    case TTeamMiss::None: return {match.Id, {}};
    case TTeamMiss::BadPosition:
    case TTeamMiss::Ambiguous: return {-1, TeamMissText(names, text, match)};
    case TTeamMiss::Unknown: break;
  }
  if (!decided.empty()) return {-1, decided};
  std::string known;
  for (const TTeamName& name : names) {
    known += (known.empty() ? "\"" : ", \"") + Utf8OfBytes(name.Name) + "\"";
  }
  return {-1, "unknown team \"" + text + "\" for " + where +
                  " (the teams that can reach it: " + known + ")"};
}

TError EntryError(const std::string& name, std::int64_t line, const std::string& problem) {
  const std::string where = line > 0 ? name + ":" + std::to_string(line) : name;
  return TError::InputOutputWithMessage(kErrInvalidNumericInput, where + ": " + problem);
}

TEntry EntryOfRecords(const std::vector<TCsvRecord>& records, const std::string& name,
                      const TOddsField& field) {
  TEntry entry;
  std::array<std::int64_t, kPicks> line_of{};
  for (const TCsvRecord& record : records) {
    const std::vector<std::string>& columns = record.Fields;
    if (&record == &records.front() && CsvHeaderKey(columns[0]) == "table") continue;
    const std::int64_t line = record.Line;
    const auto fail = [&](const std::string& problem) { return EntryError(name, line, problem); };
    if (columns.size() < 3) throw fail("expected table,slot,team_name");
    const int level = ParseTableName(columns[0]);
    if (level == 0) throw fail(UnknownTableText(columns[0]));
    const std::string_view slot_text = CsvValue(record, 1);
    int slot = 0;
    const auto [slot_end, slot_error] =
        std::from_chars(slot_text.data(), slot_text.data() + slot_text.size(), slot);
    if (slot_text.empty() || slot_error != std::errc{} ||
        slot_end != slot_text.data() + slot_text.size() || slot < 1 || slot > LevelSlots(level)) {
      throw fail("slot \"" + columns[1] + "\" of " + std::string(TableName(kLevelTable[level])) +
                 " is not a number from 1 to " + std::to_string(LevelSlots(level)));
    }
    const int pick = PickIndex(level, slot - 1);
    if (line_of[pick] != 0) {
      throw fail(FormatTableSlot(LevelSlot(level, slot - 1)) + " picked again (first on line " +
                 std::to_string(line_of[pick]) + ")");
    }
    const TPickedTeam match = MatchTeam(field, level, slot - 1, columns[2]);
    if (match.Origin < 0) throw fail(match.Problem);
    entry.Origin[pick] = static_cast<std::uint8_t>(match.Origin);
    line_of[pick] = line;
  }
  for (int pick = 0; pick < kPicks; ++pick) {
    if (line_of[pick] == 0) {
      const TPickSlot at = PickSlotOf(pick);
      throw EntryError(name, 0,
                       "no pick for " + FormatTableSlot(LevelSlot(at.Level, at.Slot)) +
                           " (an entry picks every result slot, 63 lines)");
    }
  }
  if (const auto problem = CheckEntry(field, entry)) {
    throw EntryError(name, line_of[problem->Pick], problem->Message);
  }
  return entry;
}

}  // namespace

TEntry ParseEntry(std::string_view text, const std::string& name, const TOddsField& field) {
  return EntryOfRecords(SplitCsvOrRaise(text, name), name, field);
}

TEntry ReadEntryFile(const std::string& path, const TOddsField& field) {
  return EntryOfRecords(LoadCsvFile(path), path, field);
}

std::string EntryCsv(const TOddsField& field, const TEntry& entry, const TSlotChances& chances,
                     const TScoring& scoring, std::string_view model) {
  std::string csv = kEntryCsvHeader;
  csv += '\n';
  for (int pick = 0; pick < kPicks; ++pick) {
    const auto [level, slot] = PickSlotOf(pick);
    const int origin = entry.Origin[pick];
    const TOddsEntrant& entrant = field.Entrants[PickedEntrant(field, level, origin)];
    const double chance = chances[level][origin];
    csv += std::string(TableName(kLevelTable[level])) + ',' + std::to_string(slot + 1) + ',' +
           CsvField(Utf8OfBytes(NameOf(entrant.Record))) + ',' +
           std::string(RegionName(entrant.Region)) + ',' +
           FormatInt(field.Occupant[level][origin].Rank) + ',' + CsvFraction(chance) + ',' +
           CsvFraction(static_cast<double>(PickPoints(field, scoring, level, origin)) * chance) +
           ',' + std::string(model) + '\n';
  }
  return csv;
}

}  // namespace quintrel
