/*
 * Runs Newton's method on the log-likelihood: each step sums its derivative and negated second
 * derivative over the games, then moves beta by their ratio.
 */
#include "model/logistic_fit.h"

#include <cmath>

#include "model/game_model.h"

namespace quintrel {

double FitLogisticSlope(std::span<const double> winner_gaps) {
  double beta = 0;
  for (int step = 0; step < 100; ++step) {
    double slope = 0;      // the log-likelihood's derivative
    double curvature = 0;  // minus its second derivative
    for (const double gap : winner_gaps) {
      const double won = Logistic(beta * gap);
      slope += gap * (1 - won);
      curvature += gap * gap * won * (1 - won);
    }
    // Curvature is zero with no games, with only zero gaps, or once every Logistic rounds to 0 or
    // 1.
    if (curvature <= 0) break;
    const double change = slope / curvature;
    beta += change;
    if (std::abs(change) <= 1e-12 * std::abs(beta)) break;
  }
  return beta;
}

}  // namespace quintrel
