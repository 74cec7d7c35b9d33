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

// Every format, the default ("csv") first: csv, text, json. The writers take the outcome and
// nothing else:
// - csv: `team_name,rating,games,wins,losses`, best first, the rating with three
//   decimals: a ratings file for --ratings.
// - text: a line on the games and the home advantage, then the table with ranks.
// - json: {"games", "home_advantage", "home_advantage_fitted", "teams": [{team_name,
//   rating, games, wins, losses}]}.
std::span<const TRatingsFormat> RatingsFormats();

}  // namespace quintrel::sim_tool
