/*
 * Writes a margin-ratings outcome as CSV, a text table or one JSON line. Each writer walks
 * Ratings.Teams in its stored order. CSV rounds ratings to 3 decimals, the text table to 2, and
 * JSON writes the raw doubles.
 */
#include "ratings_formats.h"

#include <string>

#include "json_line.h"
#include "odds/odds_csv.h"
#include "shown_text.h"
#include "text_table.h"

namespace quintrel::sim_tool {

namespace {

// Used by CSV only; the text table rounds to 2 places.
constexpr int kRatingDecimals = 3;

void WriteRatingsCsv(std::ostream& out, const TRatingsOutcome& outcome) {
  out << "team_name,rating,games,wins,losses\n";
  for (const TTeamRating& team : outcome.Ratings.Teams) {
    out << CsvField(team.Name) << "," << FixedText(team.Rating, kRatingDecimals) << ","
        << team.Games << "," << team.Wins << "," << team.Losses << "\n";
  }
}

void WriteRatingsText(std::ostream& out, const TRatingsOutcome& outcome) {
  const TMarginRatings& ratings = outcome.Ratings;
  out << "Margin ratings from " << outcome.Games << " games of " << ratings.Teams.size()
      << " teams; home advantage " << FixedText(ratings.HomeAdvantage, 2) << " points ("
      << (ratings.HomeFitted ? "fitted" : "given") << "). A rating is points per game better "
      << "than an average team on a neutral court.\n";
  // One width and alignment per header cell, six in all, shared by the header and every row.
  static constexpr TColumn kColumns[] = {{4, TAlign::Right},    {24, TAlign::Left, 2},
                                         {8, TAlign::Right, 1}, {5, TAlign::Right, 1},
                                         {4, TAlign::Right, 1}, {6, TAlign::Right, 1}};
  const std::string header[] = {"rank", "team", "rating", "games", "wins", "losses"};
  out << TableRow(kColumns, header) << "\n";
  // The rank is the position in Teams counting from 1, so equal ratings still get different ranks.
  int rank = 0;
  for (const TTeamRating& team : ratings.Teams) {
    const std::string row[] = {std::to_string(++rank),    EscapedText(team.Name),
                               FixedText(team.Rating, 2), std::to_string(team.Games),
                               std::to_string(team.Wins), std::to_string(team.Losses)};
    out << TableRow(kColumns, row) << "\n";
  }
}

void WriteRatingsJson(std::ostream& out, const TRatingsOutcome& outcome) {
  TJson teams = TJson::array();
  for (const TTeamRating& team : outcome.Ratings.Teams) {
    teams.push_back({{"team_name", team.Name},
                     {"rating", team.Rating},
                     {"games", team.Games},
                     {"wins", team.Wins},
                     {"losses", team.Losses}});
  }
  // "home_advantage_fitted" says whether the value was fitted or given with --home-advantage.
  const TJson json{{"games", outcome.Games},
                   {"home_advantage", outcome.Ratings.HomeAdvantage},
                   {"home_advantage_fitted", outcome.Ratings.HomeFitted},
                   {"teams", std::move(teams)}};
  WriteJsonLine(out, json);
}

// CSV comes first.
constexpr TRatingsFormat kRatingsFormats[] = {
    {"csv", WriteRatingsCsv}, {"text", WriteRatingsText}, {"json", WriteRatingsJson}};

}  // namespace

std::span<const TRatingsFormat> RatingsFormats() { return kRatingsFormats; }

}  // namespace quintrel::sim_tool
