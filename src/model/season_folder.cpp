/*
 * Loads a past tournament's folder: the bracket into the shared tables, the field built from them,
 * the real results as an entry, and a rating table rated from games.csv or read from ratings.csv.
 */
#include "model/season_folder.h"

#include <filesystem>

#include "model/margin_ratings.h"
#include "model/season_games.h"
#include "pool/entry_file.h"
#include "storage/bracket_file.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The table of the ratings RateTeams gives the season's games.
TRatingTable RatedGames(const std::string& path) {
  TSeasonGames games;
  ReadSeasonGamesFile(path, {}, games);
  TRatingTable table;
  table.File = path;
  for (const TTeamRating& team : RateTeams(games).Teams) {
    table.Names.push_back(team.Name);
    table.Ratings.push_back(team.Rating);
  }
  return table;
}

}  // namespace

TSeasonFolder ReadSeasonFolder(const std::string& path) {
  const std::filesystem::path folder(path);
  TSeasonFolder season;
  season.Name = folder.lexically_normal().filename().string();
  // For "seasons/2012/" the normalised path keeps its trailing slash and has an empty filename, so
  // the parent's name "2012" is used instead.
  if (season.Name.empty())
    season.Name = folder.lexically_normal().parent_path().filename().string();

  const std::string bracket = (folder / kBracketFileName).string();
  bool loaded = false;
  LoadBracketFrom(bracket, loaded);
  if (!loaded) throw CsvLineError(bracket, 0, "cannot open");
  // BuildOddsField reads the tables that LoadBracketFrom has just filled, so these two calls must
  // stay in this order.
  season.Field = BuildOddsField();
  season.Results = ReadEntryFile((folder / "results.csv").string(), season.Field);

  // games.csv takes precedence when both files exist.
  if (const std::filesystem::path games = folder / "games.csv"; IsFile(games)) {
    season.Ratings = RatedGames(games.string());
  } else if (const std::filesystem::path ratings = folder / "ratings.csv"; IsFile(ratings)) {
    season.Ratings = ReadRatingFile(ratings.string());
  }
  return season;
}

}  // namespace quintrel
