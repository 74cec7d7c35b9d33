// A season's games before its tournament, from a results CSV in one of two
// layouts, told apart by the header:
// - generic: `date,team,opponent,team_score,opponent_score,venue`, columns by
//   header in any order and case, date optional (and not read), venue
//   `home`/`away`/`neutral` or `H`/`A`/`N` from the team's side;
// - Kaggle's compact results: `Season,DayNum,WTeamID,WScore,LTeamID,LScore,
//   WLoc,NumOT` (DayNum and NumOT not read), the teams named through a
//   `TeamID,TeamName` file.
// The readers take rows already split (csv_file.h), so that reading a file
// is one call in one place.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/csv_file.h"

namespace quintrel {

struct TSeasonGame {
  int Team = 0;  // index into TSeasonGames::Names
  int Opponent = 0;
  int TeamScore = 0;
  int OpponentScore = 0;
  int Venue = 0;  // +1 the team at home, -1 the team away, 0 a neutral court
};

struct TSeasonGames {
  std::vector<std::string> Names;                // every team, in the order first met
  std::vector<TSeasonGame> Games;                // in file order
  std::unordered_map<std::string, int> IndexOf;  // name to index into Names
};

// Kaggle's team ids (as written, trimmed) to names.
using TTeamNames = std::unordered_map<std::string, std::string>;

struct TGamesOptions {
  // Names for a Kaggle file's ids; without one (empty) the id is the name.
  const TTeamNames* Teams = nullptr;
  // The season a Kaggle file's rows are taken from; without it the file must
  // hold one season. A generic file holds one season and ignores it.
  std::optional<int> Season;
};

// Adds the games of one file's rows (header first) to games, names shared
// with the games already there. Raises an input error (TError,
// kErrInvalidNumericInput) "<file>:<line>: <problem>" for the first problem:
// no header, a header without a needed column, a field missing, an empty
// name, a team playing itself, a score that is not a whole number 0 to
// 999999, a tie, an unknown venue or WLoc, a Season that is not a whole
// number; "<file>: <problem>" for a Kaggle file holding several seasons
// without --season, or none of the one asked for. On an error games is left
// with the rows before it added.
void AddSeasonGames(std::span<const TCsvRecord> rows, const std::string& file,
                    const TGamesOptions& options, TSeasonGames& games);

// The ids and names of a `TeamID,TeamName` file's rows (columns by header,
// any order and case). Raises the input error of the first problem: no
// header, a column missing, an empty id or name, an id given twice.
TTeamNames ParseTeamNames(std::span<const TCsvRecord> rows, const std::string& file);

// AddSeasonGames and ParseTeamNames of the files at those paths (ReadCsvFile).
void ReadSeasonGamesFile(const std::string& path, const TGamesOptions& options,
                         TSeasonGames& games);
TTeamNames ReadTeamNamesFile(const std::string& path);

}  // namespace quintrel
