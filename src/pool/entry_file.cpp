/*
 * Turns CSV records into an entry and an entry back into CSV. EntryOfRecords hands ReadSlotLines a
 * callback that notes the first line giving each pick and refuses a repeat. It then requires every
 * pick to be present and runs CheckEntry, reporting each problem against the line that gave the
 * pick. ParseEntry and ReadEntryFile only supply the records and the name. EntryCsv computes the
 * expected points once and writes one line per pick.
 */
#include "pool/entry_file.h"

#include <array>
#include <vector>

#include "data/cp1252.h"
#include "data/numbers.h"
#include "data/regions.h"
#include "odds/odds_csv.h"
#include "pool/slot_lines.h"
#include "sim/vocabulary.h"
#include "storage/csv_file.h"

namespace quintrel {

TEntry EntryOfRecords(const std::vector<TCsvRecord>& records, const std::string& name,
                      std::string_view about, const TOddsField& field) {
  const auto fail = [&](std::int64_t line, const std::string& problem) {
    return CsvLineError(name, line, std::string(about) + problem);
  };
  // Per pick index, the file line that first gave it. Zero means not seen yet, so a recorded line
  // must be above zero.
  std::array<std::int64_t, kPicks> line_of{};
  // A slot given twice is refused before its team is read.
  const auto place = [&](const TSlotLine& line) {
    std::int64_t& first = line_of[PickIndex(line.Level, line.Slot)];
    if (first != 0) {
      throw fail(line.Line, FormatTableSlot(LevelSlot(line.Level, line.Slot)) +
                                " picked again (first on line " + std::to_string(first) + ")");
    }
    first = line.Line;
  };
  TEntry entry;
  for (const TSlotLine& line : ReadSlotLines(records, name, field, "; pick it", place, about)) {
    // The origin is narrowed to a byte. A slot given twice has already been refused by place.
    entry.At(line.Level, line.Slot) = static_cast<std::uint8_t>(line.Origin);
  }
  for (int pick = 0; pick < kPicks; ++pick) {
    if (line_of[pick] == 0) {
      const TPickSlot at = PickSlotOf(pick);
      throw fail(0, "no pick for " + FormatTableSlot(LevelSlot(at.Level, at.Slot)) +
                        " (an entry picks every result slot, 63 lines)");
    }
  }
  if (const auto problem = CheckEntry(field, entry)) {
    // CheckEntry names the pick at fault. line_of maps that pick back to the line that gave it.
    throw fail(line_of[problem->Pick], problem->Message);
  }
  return entry;
}

TEntry ParseEntry(std::string_view text, const std::string& name, const TOddsField& field) {
  return EntryOfRecords(SplitCsvOrRaise(text, name), name, {}, field);
}

TEntry ReadEntryFile(const std::string& path, const TOddsField& field) {
  return EntryOfRecords(LoadCsvFile(path), path, {}, field);
}

std::string EntryCsv(const TOddsField& field, const TEntry& entry, const TSlotChances& chances,
                     const TScoring& scoring, std::string_view model,
                     const TSlotChances& upset_gains) {
  // The values of every origin at every level are computed once, and each line reads only the
  // picked origin's value.
  const TPickValues values = ExpectedPoints(field, chances, scoring, upset_gains);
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
           CsvFraction(values[level][origin]) + ',' + std::string(model) + '\n';
  }
  return csv;
}

}  // namespace quintrel
