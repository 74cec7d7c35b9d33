// A file of team ratings: a CSV with `team_name` and `rating` columns (the
// output of `quintrel-sim ratings`, a published rating table), or
// `team_name` and `team_rating` (a forecast's CSV); other columns ignored.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/csv_file.h"

namespace quintrel {

struct TRatingTable {
  std::string File;                // as errors name it
  std::vector<std::string> Names;  // in file order, each once
  std::vector<double> Ratings;     // the same order
};

// The table of a file's rows (header first), columns by header in any order
// and case (`rating` before `team_rating` when both are there). Raises an
// input error (TError, kErrInvalidNumericInput) "<file>:<line>: <problem>"
// for the first problem: no header, no team_name or rating column, an empty
// name, a rating that is not a finite number, a name given twice.
TRatingTable ParseRatingTable(std::span<const TCsvRecord> rows, const std::string& file);

// ParseRatingTable of the file at path (ReadCsvFile).
TRatingTable ReadRatingFile(const std::string& path);

// The rating of a team named name (UTF-8), found among the table's names as
// ResolveTeam finds a team (exactly, then ignoring case and spaces, then
// also punctuation). A name the table lacks raises an input error naming
// the team, the file and the three closest names in it (NearestTeams);
// several names matching at the deciding step, one naming them.
double RatingOf(const TRatingTable& table, std::string_view name);

}  // namespace quintrel
