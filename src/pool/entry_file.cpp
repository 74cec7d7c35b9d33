#include "pool/entry_file.h"

#include <array>
#include <charconv>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "odds/odds_csv.h"
#include "pool/csv_lines.h"

namespace quintrel {

namespace {

// The level (1..6) of a table name in any case, or 0.
int LevelOfTable(std::string_view text) {
  for (int level = 1; level < kLevels; ++level) {
    if (LowerAscii(TrimSpaces(text)) == LowerAscii(TableName(kLevelTable[level]))) return level;
  }
  return 0;
}

std::string EntrantName(const TOddsField& field, int level, int origin) {
  return Utf8OfBytes(NameOf(field.Entrants[PickedEntrant(field, level, origin)].Record));
}

// The origin a team column names for a slot, or a problem in words.
struct TTeamMatch {
  int Origin = -1;
  std::string Problem;
};

TTeamMatch MatchTeam(const TOddsField& field, int level, int slot, const std::string& text) {
  const int first = FirstOrigin(level, slot);
  const int last = first + (1 << level);
  const std::string decided =
      field.IsDecided(level, slot)
          ? SlotName(level, slot) + " is decided for \"" +
                EntrantName(field, level, field.DecidedOrigin[level][slot]) +
                "\" in the bracket file; pick it"
          : std::string();
  if (text.size() > 1 && text[0] == '#') {
    int position = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), position);
    if (error != std::errc{} || end != text.data() + text.size() || position < 1 ||
        position > kOrigins) {
      return {-1, "\"" + text + "\" is no field position (#1 to #64)"};
    }
    if (!CanHold(field, level, slot, position - 1)) {
      if (!decided.empty() && PathSlot(level, position - 1) == slot) return {-1, decided};
      return {-1, text + " (\"" + Utf8OfBytes(NameOf(field.Entrants[position - 1].Record)) +
                      "\") cannot reach " + SlotName(level, slot)};
    }
    return {position - 1, {}};
  }
  // Exactly as written first; then ignoring case and surrounding spaces.
  for (const bool loose : {false, true}) {
    std::vector<int> found;
    for (int origin = first; origin < last; ++origin) {
      if (!CanHold(field, level, slot, origin)) continue;
      const std::string name = EntrantName(field, level, origin);
      if (loose ? LowerAscii(TrimSpaces(name)) == LowerAscii(TrimSpaces(text)) : name == text) {
        found.push_back(origin);
      }
    }
    if (found.size() == 1) return {found[0], {}};
    if (found.size() > 1) {
      return {-1, "\"" + text + "\" names more than one team that can reach " +
                      SlotName(level, slot) + "; write #P for field position P"};
    }
  }
  if (!decided.empty()) return {-1, decided};
  std::string known;
  for (int origin = first; origin < last; ++origin) {
    if (!CanHold(field, level, slot, origin)) continue;
    known += (known.empty() ? "\"" : ", \"") + EntrantName(field, level, origin) + "\"";
  }
  return {-1, "unknown team \"" + text + "\" for " + SlotName(level, slot) +
                  " (the teams that can reach it: " + known + ")"};
}

TError EntryError(const std::string& name, int line, const std::string& problem) {
  const std::string where = line > 0 ? name + ":" + std::to_string(line) : name;
  return TError::InputOutputWithMessage(kErrInvalidNumericInput, where + ": " + problem);
}

}  // namespace

TEntry ParseEntry(std::string_view text, const std::string& name, const TOddsField& field) {
  TEntry entry;
  std::array<int, kPicks> line_of{};
  bool first_line = true;
  ForEachCsvLine(text, [&](int line_number, std::string_view line) {
    const std::vector<std::string> columns = CsvColumns(line);
    const bool header = first_line && LowerAscii(TrimSpaces(columns[0])) == "table";
    first_line = false;
    if (header) return;
    const auto fail = [&](const std::string& problem) {
      return EntryError(name, line_number, problem);
    };
    if (columns.size() < 3) throw fail("expected table,slot,team_name");
    const int level = LevelOfTable(columns[0]);
    if (level == 0) {
      throw fail("unknown table \"" + columns[0] +
                 "\" (Last32, Last16, Last8, FinalFour, Finalists or Champion)");
    }
    const std::string_view slot_text = TrimSpaces(columns[1]);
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
      throw fail(SlotName(level, slot - 1) + " picked again (first on line " +
                 std::to_string(line_of[pick]) + ")");
    }
    const TTeamMatch match = MatchTeam(field, level, slot - 1, columns[2]);
    if (match.Origin < 0) throw fail(match.Problem);
    entry.Origin[pick] = static_cast<std::uint8_t>(match.Origin);
    line_of[pick] = line_number;
  });
  for (int pick = 0; pick < kPicks; ++pick) {
    if (line_of[pick] == 0) {
      const TPickSlot at = PickSlotOf(pick);
      throw EntryError(name, 0,
                       "no pick for " + SlotName(at.Level, at.Slot) +
                           " (an entry picks every result slot, 63 lines)");
    }
  }
  if (const auto problem = CheckEntry(field, entry)) {
    throw EntryError(name, line_of[problem->Pick], problem->Message);
  }
  return entry;
}

TEntry ReadEntryFile(const std::string& path, const TOddsField& field) {
  return ParseEntry(ReadTextFile(path), path, field);
}

std::string EntryCsv(const TOddsField& field, const TEntry& entry, const TSlotChances& chances,
                     const TScoring& scoring) {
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
           '\n';
  }
  return csv;
}

}  // namespace quintrel
