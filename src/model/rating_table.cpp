/*
 * Reads a rating CSV into parallel name and rating vectors and looks up a team's rating by name.
 * Each failure becomes an input error that names the file, and the row when there is one.
 */
#include "model/rating_table.h"

#include <cmath>
#include <unordered_set>

#include "data/error.h"
#include "data/numbers.h"
#include "sim/vocabulary.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string QuotedList(const std::vector<std::string>& names) {
  std::string list;
  // Joins the names as "a", "b", "c", with no separator before the first.
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quoted(name);
  return list;
}

}  // namespace

TRatingTable ParseRatingTable(std::span<const TCsvRecord> rows, const std::string& file) {
  if (rows.empty()) throw CsvLineError(file, 0, "no header line");
  const TCsvRecord& header = rows.front();
  const int name_column = FindCsvColumn(header, "team_name");
  int rating_column = FindCsvColumn(header, "rating");
  // team_rating is used only when there is no rating column.
  if (rating_column < 0) rating_column = FindCsvColumn(header, "team_rating");
  if (name_column < 0 || rating_column < 0) {
    throw CsvLineError(file, header.Line,
                       "the header needs a team_name column and a rating (or team_rating) column");
  }
  TRatingTable table;
  table.File = file;
  std::unordered_set<std::string> seen;
  // Row 0 is the header; each later row is one team.
  for (const TCsvRecord& row : rows.subspan(1)) {
    const std::string_view name = CsvValue(row, name_column);
    const std::string_view text = CsvValue(row, rating_column);
    if (name.empty()) throw CsvLineError(file, row.Line, "no team_name");
    const TParsedReal rating = ParseReal(text);
    // A value that parses but is infinite or NaN is rejected the same way as unparsable text.
    if (!rating.Accepted() || !std::isfinite(rating.Value)) {
      throw CsvLineError(file, row.Line, "the rating " + Quoted(text) + " is not a number");
    }
    // Duplicates are caught on the exact name text only.
    if (!seen.emplace(name).second)
      throw CsvLineError(file, row.Line, Quoted(name) + " is given twice");
    table.Names.emplace_back(name);
    table.Ratings.push_back(rating.Value);
  }
  return table;
}

TRatingTable ReadRatingFile(const std::string& path) {
  return ParseRatingTable(LoadCsvFile(path, kLargestGamesCsv), path);
}

// The name list is rebuilt on every call, so each lookup costs one pass over the table.
double RatingOf(const TRatingTable& table, std::string_view name) {
  std::vector<TTeamName> names;
  for (std::size_t i = 0; i < table.Names.size(); ++i) {
    // Each name's Id is its index in the table, so the match's Id indexes Ratings directly.
    names.push_back({table.Names[i], static_cast<int>(i), {}});
  }
  const TTeamMatch match = ResolveTeam(names, name, TNameBytes::Utf8);
  if (match.Miss == TTeamMiss::None) return table.Ratings[static_cast<std::size_t>(match.Id)];
  const auto listed = [&](const std::vector<int>& indexes) {
    std::vector<std::string> list;
    for (const int i : indexes) list.push_back(table.Names[static_cast<std::size_t>(i)]);
    return QuotedList(list);
  };
  if (match.Miss == TTeamMiss::Ambiguous) {
    throw CsvLineError(
        table.File, 0,
        Quoted(name) + " could be any of " + listed(match.Candidates) + "; rename all but one");
  }
  // Up to three nearest names are suggested; when there are none, the hint is left out.
  const std::vector<int> closest = NearestTeams(names, name, 3, TNameBytes::Utf8);
  throw CsvLineError(table.File, 0,
                     "no rating for the field's team " + Quoted(name) +
                         (closest.empty() ? "" : "; the closest names are " + listed(closest)));
}

}  // namespace quintrel
