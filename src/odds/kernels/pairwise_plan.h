// The pairwise kernel's plan for a field and a pairwise model's chances:
// thresholds by origin pair, the played games, the decided slots.
#pragma once

#include <cstdint>

#include "odds/kernels/pairwise_kernel.h"
#include "sim/odds_field.h"
#include "sim/pair_chances.h"

namespace quintrel {

// The threshold of a chance that the A side wins, in [0, 1]: round-down(win *
// 2^32), at most 2^32 - 2, for win below 1, and 2^32 - 1 for win = 1. Against
// the draw rule of pairwise_kernel.h the A side then wins with chance
// T * 2^-32 (within 2^-32 of win) for T below 2^32 - 1, and with chance
// exactly 0 for win = 0 and exactly 1 for win = 1.
std::uint32_t PairwiseThreshold(double win);

// Builds the plan. Reads chances.Win[a][b] for every pair that can meet in a
// game the field plays, a the origin on the game's A side (Win[b][a] is not
// read). Throws a floating-point TError (invalid operation) naming the first
// such pair, in the Run's order, whose chance is NaN or outside [0, 1]; then
// nothing is built and nothing can be played.
TPairwisePlan BuildPairwisePlan(const TOddsField& field, const TPairChances& chances);

// The threshold the pair of origins a and b (a != b, either order) plays
// with, and a change of it that every build then plays with.
std::uint32_t PairThreshold(const TPairwisePlan& plan, int a, int b);
void SetPairThreshold(TPairwisePlan& plan, int a, int b, std::uint32_t threshold);

}  // namespace quintrel
