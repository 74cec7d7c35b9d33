// A past tournament in a folder: `brackets.txt` (the field, rank = seed),
// `results.csv` (the 63 real winners as an entry) and, optionally,
// `games.csv` (the season's games, rated as `quintrel-sim ratings` rates
// them) or `ratings.csv` (a rating table).
#pragma once

#include <optional>
#include <string>

#include "model/rating_table.h"
#include "sim/odds_field.h"
#include "pool/entry.h"

namespace quintrel {

struct TSeasonFolder {
  std::string Name;  // the folder's own name: "2012"
  TOddsField Field;
  TEntry Results;
  std::optional<TRatingTable> Ratings;  // from games.csv, else ratings.csv; none without either
};

// Reads the folder at path. The bracket file is read into the tables as a
// Run's reload does (they are left holding it) and the field built from
// them. Raises an input error naming the file for a bracket file that cannot
// be opened, and the readers' errors (ReadEntryFile, ReadSeasonGamesFile,
// ReadRatingFile) for the others; a results file must name all 63 winners.
TSeasonFolder ReadSeasonFolder(const std::string& path);

}  // namespace quintrel
