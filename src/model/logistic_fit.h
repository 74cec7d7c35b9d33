// Fitting a pairwise model's one constant by maximum likelihood: the chance
// that a game's winner won is Logistic(beta * gap), gap the winner's strength
// less the loser's at beta = 1 (rank_loser - rank_winner for seed, the
// rating difference for rating).
#pragma once

#include <span>

namespace quintrel {

// The beta that maximises sum log Logistic(beta * gap) over the games, by
// Newton's method from 0 (the log-likelihood is concave in beta). Stops once
// a step is below 1e-12 of beta, or after 100 steps (games whose gaps all
// have one sign have no finite maximum: beta then keeps growing). No games,
// or only gaps of 0, give 0.
double FitLogisticSlope(std::span<const double> winner_gaps);

}  // namespace quintrel
