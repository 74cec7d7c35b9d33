// A rating per team from a season's game margins: least squares on
//   margin = rating(team) - rating(opponent) + h * venue,
// venue +1 at home, -1 away, 0 on a neutral court, with the home advantage h
// fitted (or given) and a ridge of kRatingRidge on every rating, which pulls
// a team with few games toward average. The ridge also makes the ratings add
// up to exactly 0 (summing the normal equations leaves ridge * sum = 0), so a
// rating is points per game better than an average team on a neutral court.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/season_games.h"

namespace quintrel {

// The ridge's weight: as if every team had also played kRatingRidge games
// against an average team on a neutral court and tied them.
inline constexpr double kRatingRidge = 1.0;

// The conjugate gradients stop once the residual of the normal equations is
// this small relative to their right-hand side (or after kRatingIterations).
inline constexpr double kRatingTolerance = 1e-12;
inline constexpr int kRatingIterations = 2000;

struct TTeamRating {
  std::string Name;
  double Rating = 0;  // points per game better than an average team, neutral court
  int Games = 0;
  int Wins = 0;
  int Losses = 0;
};

struct TMarginRatings {
  std::vector<TTeamRating> Teams;  // best first; equal ratings by name
  double HomeAdvantage = 0;        // points, fitted or as given
  bool HomeFitted = false;         // fitted (false when given, or no game had a home side)
  int Iterations = 0;              // conjugate-gradient steps taken
};

// Solves the normal equations (A'A + ridge) x = A'm by conjugate gradients
// with the diagonal as preconditioner, never forming A'A: each step passes
// once over the games. With home_advantage given, h is that value and only
// the ratings are solved. Cannot fail; no games give no teams.
TMarginRatings RateTeams(const TSeasonGames& games,
                         std::optional<double> home_advantage = std::nullopt);

}  // namespace quintrel
