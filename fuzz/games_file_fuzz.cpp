// The season games reader and the margin ratings on any text: either an
// error naming the file, or games whose teams exist, differ and have
// different scores, and ratings that are finite, count every game twice and
// add up to about 0 (the ridge's property).
//
// Input: a games CSV in either layout; read once for every season and once
// for season 2012, with three Kaggle ids named.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/error.h"
#include "fuzz_check.h"
#include "model/margin_ratings.h"
#include "model/season_games.h"
#include "storage/csv_file.h"

using namespace quintrel;

namespace {

void CheckGames(const TSeasonGames& games) {
  FUZZ_CHECK(games.IndexOf.size() == games.Names.size());
  double margins = 0;
  for (const TSeasonGame& game : games.Games) {
    FUZZ_CHECK(game.Team >= 0 && game.Team < static_cast<int>(games.Names.size()));
    FUZZ_CHECK(game.Opponent >= 0 && game.Opponent < static_cast<int>(games.Names.size()));
    FUZZ_CHECK(game.Team != game.Opponent);
    FUZZ_CHECK(game.TeamScore != game.OpponentScore);
    FUZZ_CHECK(game.Venue >= -1 && game.Venue <= 1);
    margins += std::abs(game.TeamScore - game.OpponentScore);
  }
  const TMarginRatings ratings = RateTeams(games);
  FUZZ_CHECK(ratings.Teams.size() == games.Names.size());
  FUZZ_CHECK(std::isfinite(ratings.HomeAdvantage));
  long long appearances = 0;
  double sum = 0;
  for (const TTeamRating& team : ratings.Teams) {
    FUZZ_CHECK(std::isfinite(team.Rating));
    FUZZ_CHECK(team.Games == team.Wins + team.Losses);
    appearances += team.Games;
    sum += team.Rating;
  }
  FUZZ_CHECK(appearances == 2 * static_cast<long long>(games.Games.size()));
  FUZZ_CHECK(std::abs(sum) <= 1e-6 * (1 + margins));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TCsvRecords rows = SplitCsv(text);
  const TTeamNames teams = {{"1101", "Alpha"}, {"1102", "Beta"}, {"1103", "Gamma"}};
  for (const std::optional<int> season : {std::optional<int>(), std::optional<int>(2012)}) {
    TSeasonGames games;
    try {
      AddSeasonGames(rows.Records, "games.csv", {.Teams = &teams, .Season = season}, games);
    } catch (const TError& error) {
      FUZZ_CHECK(error.Message().rfind("games.csv", 0) == 0);
      continue;
    }
    CheckGames(games);
  }
  return 0;
}
