// The output formats of `quintrel-sim ratings`, chosen by --format.
#pragma once

#include <ostream>
#include <span>

#include "format_table.h"
#include "model/margin_ratings.h"

namespace quintrel::sim_tool {

struct TRatingsOutcome {
  int Games = 0;
  TMarginRatings Ratings;
};

using TRatingsFormat = TOutputFormat<TRatingsOutcome>;

// Every format, the default ("csv") first: csv, text, json.
std::span<const TRatingsFormat> RatingsFormats();

// `team_name,rating,games,wins,losses`, best first, the rating with three
// decimals: a ratings file for --ratings.
void WriteRatingsCsv(std::ostream& out, const TRatingsOutcome& outcome);

// A line on the games and the home advantage, then the table with ranks.
void WriteRatingsText(std::ostream& out, const TRatingsOutcome& outcome);

// {"games", "home_advantage", "home_advantage_fitted", "teams": [{team_name,
// rating, games, wins, losses}]}.
void WriteRatingsJson(std::ostream& out, const TRatingsOutcome& outcome);

}  // namespace quintrel::sim_tool
