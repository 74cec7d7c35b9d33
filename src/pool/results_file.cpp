/*
 * Reads a results file into lock conditions of the field and counts the games they decide.
 * ResultsOfRecords reads the CSV records as slot lines and calls CheckAgree to make sure no two
 * results need one slot for different origins. It then turns each line into a Lock on the entrant
 * picked at that level and origin. ResultGames marks the path slots of every result in a per-level
 * bitmask so each game is counted once.
 */
#include "pool/results_file.h"

#include <array>
#include <cstdint>

#include "data/cp1252.h"
#include "pool/entry.h"
#include "pool/slot_lines.h"
#include "sim/vocabulary.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

// A slot as a result's path claims it: the origin that holds it and the
// result, by its index among the lines, that claims it first.
struct TClaim {
  // -1 while no result has claimed the slot yet.
  int Origin = -1;
  std::size_t By = 0;
};

std::string TeamAt(const TOddsField& field, const TSlotLine& line) {
  return "\"" +
         Utf8OfBytes(NameOf(field.Entrants[PickedEntrant(field, line.Level, line.Origin)].Record)) +
         "\"";
}

std::string Where(int level, int slot) { return FormatTableSlot(LevelSlot(level, slot)); }

// Every slot on each result's path, from Last32 up to the result's own, is
// claimed for the result's origin; a slot claimed for two origins is a
// contradiction, raised on the later line.
void CheckAgree(const std::vector<TSlotLine>& lines, const std::string& name,
                const TOddsField& field) {
  // Indexed [level][slot]; level 0 is never used, since paths are claimed from level 1.
  std::array<std::array<TClaim, kOrigins>, kLevels> claims{};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TSlotLine& line = lines[k];
    for (int level = 1; level <= line.Level; ++level) {
      const int slot = PathSlot(level, line.Origin);
      TClaim& claim = claims[level][slot];
      if (claim.Origin < 0) {
        claim = {line.Origin, k};
        continue;
      }
      // The same origin again, such as from a result that another implies, agrees.
      if (claim.Origin == line.Origin) continue;
      const TSlotLine& first = lines[claim.By];
      // When both lines place their own team in this slot, it is reported as two teams in one slot
      // rather than as a path contradiction.
      const bool both_own = level == line.Level && level == first.Level;
      throw CsvLineError(
          name, line.Line,
          both_own ? "two teams in " + Where(level, slot) + ": " + TeamAt(field, first) +
                         " on line " + std::to_string(first.Line) + " and " + TeamAt(field, line)
                   : TeamAt(field, line) + " into " + Where(line.Level, line.Slot) +
                         " contradicts line " + std::to_string(first.Line) + ", " +
                         TeamAt(field, first) + " into " + Where(first.Level, first.Slot) +
                         ": both need " + Where(level, slot));
    }
  }
}

std::vector<TCondition> ResultsOfRecords(const std::vector<TCsvRecord>& records,
                                         const std::string& name, const TOddsField& field) {
  const std::vector<TSlotLine> lines = ReadSlotLines(records, name, field, "");
  CheckAgree(lines, name, field);
  std::vector<TCondition> results;
  for (const TSlotLine& line : lines) {
    results.push_back(
        {TConditionKind::Lock, PickedEntrant(field, line.Level, line.Origin), line.Level});
  }
  return results;
}

}  // namespace

std::vector<TCondition> ParseResults(std::string_view text, const std::string& name,
                                     const TOddsField& field) {
  return ResultsOfRecords(SplitCsvOrRaise(text, name), name, field);
}

std::vector<TCondition> ReadResultsFile(const std::string& path, const TOddsField& field) {
  return ResultsOfRecords(LoadCsvFile(path), path, field);
}

int ResultGames(const TOddsField& field, std::span<const TCondition> results) {
  // One bit per slot at each level, and OR-ing makes overlapping paths count once. Example: a
  // result two levels up sets one bit at each of levels 1 and 2, and a separate result for the
  // same team at level 1 sets that level 1 bit again, so together they decide 2 games.
  std::array<std::uint64_t, kLevels> decided{};
  for (const TCondition& result : results) {
    const TEntrantStart start = EntrantStart(field, result.Entrant);
    for (int level = 1; level <= result.Level; ++level) {
      decided[level] |= std::uint64_t{1} << PathSlot(level, start.Origin);
    }
  }
  int games = 0;
  for (const std::uint64_t slots : decided) games += __builtin_popcountll(slots);
  return games;
}

}  // namespace quintrel
