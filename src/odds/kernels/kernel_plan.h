// The simulation kernel's plan for a field: thresholds, games and blocks.
#pragma once

#include "odds/kernels/kernel.h"
#include "sim/odds_field.h"

namespace quintrel {

// The simulation plays only chances in [2^-20, 1 - 2^-20]: further out a game
// can take seconds (a chance near 0 on both sides) or never end (near 1).
inline constexpr double kLowestSimulatedChance = 1.0 / 1048576.0;

// Builds the plan. Fails as PlayingChances does, and with
// TError::TooExtremeToSimulate naming the first record, in the Run's order,
// that could play with a chance outside the simulated range.
TKernelPlan BuildKernelPlan(const TOddsField& field);

// The threshold an origin plays a round (0-based) with, and a change of it
// that every kernel then plays with.
std::uint32_t PlanThreshold(const TKernelPlan& plan, int round, int origin);
void SetPlanThreshold(TKernelPlan& plan, int round, int origin, std::uint32_t threshold);

}  // namespace quintrel
