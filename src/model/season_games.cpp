/*
 * Reads a season's game results from a CSV in one of two layouts, chosen by the header. The
 * generic layout gives team, opponent, scores and venue; the ID layout gives winner, loser and a
 * season column. Each row goes through TRowReader, which names the file and line in every error.
 * Games are appended to a TSeasonGames whose teams get indexes in first-seen order. A separate
 * reader maps team IDs to names for the ID layout.
 */
#include "model/season_games.h"

#include <algorithm>
#include <set>

#include "data/error.h"
#include "storage/csv_file.h"
#include "storage/csv_file.h"

namespace quintrel {

namespace {

// A score has at most six digits: no basketball game comes near.
constexpr std::size_t kScoreDigits = 6;

// The columns of each layout, as the header names them.
struct TGenericColumns {
  int Team, Opponent, TeamScore, OpponentScore, Venue;
};
struct TKaggleColumns {
  int Season, Winner, WinnerScore, Loser, LoserScore, WinnerVenue;
};

// A whole number of at most `digits` digits, or nothing.
std::optional<int> WholeNumber(std::string_view text, std::size_t digits) {
  // Signs, spaces and decimal points are rejected. The digit cap keeps the value within int: six
  // digits reach at most 999999 and nine at most 999999999.
  if (text.empty() || text.size() > digits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// +1 home, -1 away, 0 neutral, from the side the venue is given for.
std::optional<int> VenueOf(std::string_view text) {
  struct TVenueName {
    std::string_view Name;
    int Venue;
  };
  static constexpr TVenueName kVenues[] = {{"home", 1}, {"h", 1},       {"away", -1},
                                           {"a", -1},   {"neutral", 0}, {"n", 0}};
  // The text goes through CsvHeaderKey, the same normalising used for header names, before it is
  // compared.
  const std::string key = CsvHeaderKey(text);
  for (const TVenueName& venue : kVenues) {
    if (key == venue.Name) return venue.Venue;
  }
  return std::nullopt;
}

// Finds each named column of the header; a missing one is an error.
int NeededColumn(const TCsvRecord& header, const std::string& file, std::string_view name) {
  const int column = FindCsvColumn(header, name);
  if (column < 0) {
    throw CsvLineError(file, header.Line, "the header has no column " + std::string(name));
  }
  return column;
}

// Reads one row's fields, naming the row in every error.
class TRowReader {
 public:
  TRowReader(const TCsvRecord& row, const std::string& file) : row_(row), file_(file) {}

  std::string_view Text(int column, std::string_view what) const {
    // A row shorter than the header lacks the column entirely; this is reported separately from a
    // field that is present but empty.
    if (static_cast<std::size_t>(column) >= row_.Fields.size()) {
      throw Fail("no " + std::string(what) + " (the line has " +
                 std::to_string(row_.Fields.size()) + " fields)");
    }
    const std::string_view text = CsvValue(row_, column);
    if (text.empty()) throw Fail("the " + std::string(what) + " is empty");
    return text;
  }

  int Score(int column, std::string_view what) const {
    const std::string_view text = Text(column, what);
    const std::optional<int> score = WholeNumber(text, kScoreDigits);
    if (!score) {
      throw Fail("the " + std::string(what) + " \"" + std::string(text) +
                 "\" is not a whole number 0 to 999999");
    }
    return *score;
  }

  int Venue(int column, std::string_view what) const {
    const std::string_view text = Text(column, what);
    const std::optional<int> venue = VenueOf(text);
    if (!venue) {
      throw Fail("the " + std::string(what) + " \"" + std::string(text) +
                 "\" is none of home, away, neutral, H, A, N");
    }
    return *venue;
  }

  // Returns the error instead of throwing it, so callers write throw reader.Fail(...) and helpers
  // such as CheckedGame can raise row errors.
  TError Fail(const std::string& problem) const { return CsvLineError(file_, row_.Line, problem); }

 private:
  const TCsvRecord& row_;
  const std::string& file_;
};

// One game as read, before its names become indexes.
struct TReadGame {
  std::string Team, Opponent;
  int TeamScore = 0, OpponentScore = 0, Venue = 0;
};

TReadGame CheckedGame(const TRowReader& reader, TReadGame game) {
  // A team cannot play itself, and a tie has no winner to count toward wins and losses.
  if (game.Team == game.Opponent) throw reader.Fail("\"" + game.Team + "\" plays itself");
  if (game.TeamScore == game.OpponentScore) {
    throw reader.Fail("a tie, " + std::to_string(game.TeamScore) + " to " +
                      std::to_string(game.OpponentScore));
  }
  return game;
}

int TeamIndex(TSeasonGames& games, const std::string& name) {
  // The prospective index is the current name count, so a new name's index equals its position in
  // Names.
  const auto [place, added] = games.IndexOf.try_emplace(name, static_cast<int>(games.Names.size()));
  if (added) games.Names.push_back(name);
  return place->second;
}

void Add(TSeasonGames& games, const TReadGame& game) {
  // A braced list evaluates left to right, so when both teams are new, the team gets its index
  // before the opponent.
  games.Games.push_back({TeamIndex(games, game.Team), TeamIndex(games, game.Opponent),
                         game.TeamScore, game.OpponentScore, game.Venue});
}

void AddGeneric(std::span<const TCsvRecord> rows, const std::string& file, TSeasonGames& games) {
  const TCsvRecord& header = rows.front();
  // Every column is looked up before any row is read, so a header missing one fails before any
  // game is added.
  const TGenericColumns columns{
      NeededColumn(header, file, "team"), NeededColumn(header, file, "opponent"),
      NeededColumn(header, file, "team_score"), NeededColumn(header, file, "opponent_score"),
      NeededColumn(header, file, "venue")};
  // Games are added row by row here, so an error on a later row leaves the earlier rows' games in
  // place.
  for (const TCsvRecord& row : rows.subspan(1)) {
    const TRowReader reader(row, file);
    // Fields are read in braced-list order, so a row with several problems reports the first one
    // in column order: team, opponent, scores, venue.
    Add(games, CheckedGame(reader, {std::string(reader.Text(columns.Team, "team")),
                                    std::string(reader.Text(columns.Opponent, "opponent")),
                                    reader.Score(columns.TeamScore, "team_score"),
                                    reader.Score(columns.OpponentScore, "opponent_score"),
                                    reader.Venue(columns.Venue, "venue")}));
  }
}

std::string TeamName(const TRowReader& reader, std::string_view id, const TTeamNames* teams) {
  // With no name table, or an empty one, the ID text itself becomes the team name.
  if (teams == nullptr || teams->empty()) return std::string(id);
  const auto found = teams->find(std::string(id));
  if (found == teams->end()) throw reader.Fail("team id " + std::string(id) + " is not in --teams");
  return found->second;
}

void AddKaggle(std::span<const TCsvRecord> rows, const std::string& file,
               const TGamesOptions& options, TSeasonGames& games) {
  const TCsvRecord& header = rows.front();
  const TKaggleColumns columns{
      NeededColumn(header, file, "Season"), NeededColumn(header, file, "WTeamID"),
      NeededColumn(header, file, "WScore"), NeededColumn(header, file, "LTeamID"),
      NeededColumn(header, file, "LScore"), NeededColumn(header, file, "WLoc")};
  std::vector<TReadGame> taken;
  std::set<int> seasons;
  for (const TCsvRecord& row : rows.subspan(1)) {
    const TRowReader reader(row, file);
    const std::string_view season_text = reader.Text(columns.Season, "Season");
    // Season is parsed on every row, other seasons included, so a malformed Season anywhere fails
    // the whole file.
    const std::optional<int> season = WholeNumber(season_text, 9);
    if (!season) throw reader.Fail("the Season \"" + std::string(season_text) + "\" is not a year");
    seasons.insert(*season);
    // Rows of other seasons are skipped before their team and score fields are read, so those
    // fields go unchecked.
    if (options.Season && *season != *options.Season) continue;  // another season's row
    const std::string_view winner = reader.Text(columns.Winner, "WTeamID");
    const std::string_view loser = reader.Text(columns.Loser, "LTeamID");
    TReadGame game = CheckedGame(
        reader,
        {TeamName(reader, winner, options.Teams), TeamName(reader, loser, options.Teams),
         reader.Score(columns.WinnerScore, "WScore"), reader.Score(columns.LoserScore, "LScore"),
         reader.Venue(columns.WinnerVenue, "WLoc")});
    // CheckedGame has already rejected equal scores, so this catches only a winner scored below
    // the loser.
    if (game.TeamScore < game.OpponentScore) {
      throw reader.Fail("the winner's WScore is below the loser's LScore");
    }
    // Games wait in taken until the whole file has passed, so each of this layout's errors leaves
    // games unchanged.
    taken.push_back(std::move(game));
  }
  if (options.Season && taken.empty()) {
    throw CsvLineError(file, 0, "no game of season " + std::to_string(*options.Season));
  }
  // Without --season, a file holding one season is taken whole. For example, seasons 5 and 9 give
  // "holds the seasons 5 to 9".
  if (!options.Season && seasons.size() > 1) {
    throw CsvLineError(file, 0,
                       "holds the seasons " + std::to_string(*seasons.begin()) + " to " +
                           std::to_string(*seasons.rbegin()) + "; --season picks one");
  }
  for (const TReadGame& game : taken) Add(games, game);
}

}  // namespace

// Appends to games rather than replacing them, so several files read into one TSeasonGames share
// team indexes through IndexOf.
void AddSeasonGames(std::span<const TCsvRecord> rows, const std::string& file,
                    const TGamesOptions& options, TSeasonGames& games) {
  if (rows.empty()) throw CsvLineError(file, 0, "no header line");
  // Any header with a WTeamID column selects the ID layout; every other header must follow the
  // generic one.
  if (FindCsvColumn(rows.front(), "WTeamID") >= 0) {
    AddKaggle(rows, file, options, games);
  } else {
    AddGeneric(rows, file, games);
  }
}

TTeamNames ParseTeamNames(std::span<const TCsvRecord> rows, const std::string& file) {
  if (rows.empty()) throw CsvLineError(file, 0, "no header line");
  const int id_column = NeededColumn(rows.front(), file, "TeamID");
  const int name_column = NeededColumn(rows.front(), file, "TeamName");
  TTeamNames names;
  for (const TCsvRecord& row : rows.subspan(1)) {
    const TRowReader reader(row, file);
    const std::string_view id = reader.Text(id_column, "TeamID");
    // IDs are compared as exact text, so "0101" and "101" are different teams, both here and in
    // TeamName's lookup.
    if (!names.try_emplace(std::string(id), reader.Text(name_column, "TeamName")).second) {
      throw reader.Fail("team id " + std::string(id) + " is given twice");
    }
  }
  return names;
}

void ReadSeasonGamesFile(const std::string& path, const TGamesOptions& options,
                         TSeasonGames& games) {
  AddSeasonGames(LoadCsvFile(path, kLargestGamesCsv), path, options, games);
}

TTeamNames ReadTeamNamesFile(const std::string& path) {
  return ParseTeamNames(LoadCsvFile(path, kLargestGamesCsv), path);
}

}  // namespace quintrel
