/*
 * Solves the margin least squares without forming its matrix: TNormalEquations rebuilds each
 * product with A'A from the game list, and diagonally preconditioned conjugate gradients solve for
 * the ratings. RateTeams then attaches names and win-loss counts and sorts the result.
 * TNormalEquations keeps only a reference to the games, so they must outlive it.
 */
#include "model/margin_ratings.h"

#include <algorithm>
#include <cmath>

namespace quintrel {

namespace {

// The unknowns: a rating per team, then h when it is fitted.
class TNormalEquations {
 public:
  // h is fitted only when none is given and at least one game has a nonzero venue; a given h is
  // instead subtracted from every margin as a known term.
  TNormalEquations(const TSeasonGames& games, std::optional<double> home_advantage)
      : games_(games),
        teams_(static_cast<int>(games.Names.size())),
        fit_home_(!home_advantage &&
                  std::any_of(games.Games.begin(), games.Games.end(),
                              [](const TSeasonGame& game) { return game.Venue != 0; })),
        given_home_(home_advantage.value_or(0.0)) {}

  // When h is fitted, its unknown sits last, after the ratings indexed by team number.
  int Unknowns() const { return teams_ + (fit_home_ ? 1 : 0); }
  bool FitsHome() const { return fit_home_; }

  // A'm: each game's margin (less the given h) toward its two teams and h.
  std::vector<double> RightSide() const {
    std::vector<double> b(static_cast<std::size_t>(Unknowns()), 0.0);
    for (const TSeasonGame& game : games_.Games) {
      double margin = game.TeamScore - game.OpponentScore;
      if (!fit_home_) margin -= given_home_ * game.Venue;
      b[Index(game.Team)] += margin;
      b[Index(game.Opponent)] -= margin;
      if (fit_home_) b.back() += game.Venue * margin;
    }
    return b;
  }

  // (A'A + ridge) x, one pass over the games.
  void Apply(const std::vector<double>& x, std::vector<double>& y) const {
    const double h = fit_home_ ? x.back() : 0.0;
    for (int t = 0; t < teams_; ++t) y[Index(t)] = kRatingRidge * x[Index(t)];
    // The ridge applies only to the ratings, so h's row starts from zero.
    if (fit_home_) y.back() = 0.0;
    for (const TSeasonGame& game : games_.Games) {
      // Each game's row of A is +1 for the team, -1 for the opponent and the venue for h, so A'A x
      // adds the predicted margin back along that same row.
      const double predicted = x[Index(game.Team)] - x[Index(game.Opponent)] + h * game.Venue;
      y[Index(game.Team)] += predicted;
      y[Index(game.Opponent)] -= predicted;
      if (fit_home_) y.back() += game.Venue * predicted;
    }
  }

  // The diagonal of A'A + ridge: games played (+ ridge), and games with a home side.
  std::vector<double> Diagonal() const {
    std::vector<double> d(static_cast<std::size_t>(Unknowns()), 0.0);
    for (int t = 0; t < teams_; ++t) d[Index(t)] = kRatingRidge;
    for (const TSeasonGame& game : games_.Games) {
      d[Index(game.Team)] += 1;
      d[Index(game.Opponent)] += 1;
      // Every diagonal entry is positive: each rating has at least the ridge, and h is fitted only
      // when some venue is nonzero. The preconditioner's divisions therefore never meet zero.
      if (fit_home_) d.back() += game.Venue * game.Venue;
    }
    return d;
  }

 private:
  static std::size_t Index(int team) { return static_cast<std::size_t>(team); }

  const TSeasonGames& games_;
  int teams_;
  bool fit_home_;
  double given_home_;
};

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

// Preconditioned conjugate gradients from x = 0; returns the steps taken.
int SolveByConjugateGradients(const TNormalEquations& equations, std::vector<double>& x) {
  // Take h given as 3 and one game where A, at home, beats B by 10. Then b is (7, -7) and the
  // matrix is [[2,-1],[-1,2]], which gives A = 7/3 and B = -7/3: the ridge shrinks the 7-point gap
  // to 4.67.
  const std::vector<double> b = equations.RightSide();
  const std::vector<double> diagonal = equations.Diagonal();
  const std::size_t n = b.size();
  x.assign(n, 0.0);
  std::vector<double> r = b, z(n), p(n), q(n);
  for (std::size_t i = 0; i < n; ++i) z[i] = r[i] / diagonal[i];
  p = z;
  double rz = Dot(r, z);
  // The loop stops once |r| <= tol |b|. With no games, b is empty and no step is taken, so alpha
  // never divides zero by zero.
  const double stop = kRatingTolerance * kRatingTolerance * Dot(b, b);
  int step = 0;
  while (step < kRatingIterations && Dot(r, r) > stop) {
    equations.Apply(p, q);
    const double alpha = rz / Dot(p, q);
    for (std::size_t i = 0; i < n; ++i) {
      x[i] += alpha * p[i];
      r[i] -= alpha * q[i];
    }
    for (std::size_t i = 0; i < n; ++i) z[i] = r[i] / diagonal[i];
    const double rz_next = Dot(r, z);
    // The ratio of successive preconditioned residual products keeps each new search direction
    // conjugate to the earlier ones.
    const double beta = rz_next / rz;
    rz = rz_next;
    for (std::size_t i = 0; i < n; ++i) p[i] = z[i] + beta * p[i];
    ++step;
  }
  return step;
}

}  // namespace

TMarginRatings RateTeams(const TSeasonGames& games, std::optional<double> home_advantage) {
  const TNormalEquations equations(games, home_advantage);
  std::vector<double> x;
  TMarginRatings ratings;
  ratings.Iterations = SolveByConjugateGradients(equations, x);
  ratings.HomeFitted = equations.FitsHome();
  ratings.HomeAdvantage = equations.FitsHome() ? x.back() : home_advantage.value_or(0.0);

  ratings.Teams.resize(games.Names.size());
  for (std::size_t t = 0; t < games.Names.size(); ++t) {
    ratings.Teams[t].Name = games.Names[t];
    // x is in team-index order, so the ratings are attached, and the games counted, before the
    // sort reorders Teams.
    ratings.Teams[t].Rating = x[t];
  }
  for (const TSeasonGame& game : games.Games) {
    const bool team_won = game.TeamScore > game.OpponentScore;
    TTeamRating& team = ratings.Teams[static_cast<std::size_t>(game.Team)];
    TTeamRating& opponent = ratings.Teams[static_cast<std::size_t>(game.Opponent)];
    ++team.Games;
    ++opponent.Games;
    // The higher score takes the win; a game with equal scores counts as a win for the opponent.
    ++(team_won ? team.Wins : team.Losses);
    ++(team_won ? opponent.Losses : opponent.Wins);
  }
  std::sort(ratings.Teams.begin(), ratings.Teams.end(),
            [](const TTeamRating& a, const TTeamRating& b) {
              // Highest rating first, with equal ratings in ascending name order, so equal ratings
              // always come out in one order.
              return a.Rating != b.Rating ? a.Rating > b.Rating : a.Name < b.Name;
            });
  return ratings;
}

}  // namespace quintrel
