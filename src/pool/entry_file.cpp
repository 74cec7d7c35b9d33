#include "pool/entry_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "odds/odds_csv.h"

namespace quintrel {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The columns of one CSV line; a quoted column may hold commas and doubled
// quotes.
std::vector<std::string> Columns(std::string_view line) {
  std::vector<std::string> columns(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        columns.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        columns.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      columns.emplace_back();
    } else {
      columns.back() += c;
    }
  }
  return columns;
}

// The level (1..6) of a table name in any case, or 0.
int LevelOfTable(std::string_view text) {
  for (int level = 1; level < kLevels; ++level) {
    if (Lower(Trimmed(text)) == Lower(TableName(kLevelTable[level]))) return level;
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
      if (loose ? Lower(Trimmed(name)) == Lower(Trimmed(text)) : name == text) {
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
  int line_number = 0;
  bool first_line = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == text.npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    const std::vector<std::string> columns = Columns(line);
    const bool header = first_line && Lower(Trimmed(columns[0])) == "table";
    first_line = false;
    if (header) continue;
    const auto fail = [&](const std::string& problem) {
      return EntryError(name, line_number, problem);
    };
    if (columns.size() < 3) throw fail("expected table,slot,team_name");
    const int level = LevelOfTable(columns[0]);
    if (level == 0) {
      throw fail("unknown table \"" + columns[0] +
                 "\" (Last32, Last16, Last8, FinalFour, Finalists or Champion)");
    }
    const std::string_view slot_text = Trimmed(columns[1]);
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
  }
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
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    const int reason = errno;
    throw TError::InputOutputWithMessage(
        kErrFileNotFound,
        path + ": cannot read: " + (reason != 0 ? std::strerror(reason) : "error"));
  }
  return ParseEntry(text.str(), path, field);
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
