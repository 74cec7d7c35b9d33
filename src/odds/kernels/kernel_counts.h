// The vector kernels' counting: a batch of tournaments played side by side is
// counted from one bit per tournament and game (which side won it) instead of
// a vector compare per origin and round.
#pragma once

#include <cstdint>

#include "odds/kernels/kernel.h"

namespace quintrel {

// Adds the game wins of up to 64 tournaments played together to counts.
// Bit i of lanes is set for each tournament i of the batch; bit i of
// b_wins[k] is set when tournament i's game for result slot k (flat slot
// 64 + k) went to its B side. The bits of decided slots are not read: such a
// slot holds its preset origin in every tournament and counts no game win.
// Uses the POPCNT instruction: call it only where AVX2 runs (every processor
// with AVX2 has POPCNT).
void CountGameWins(const TKernelPlan& plan, const std::uint64_t (&b_wins)[kResultSlots],
                   std::uint64_t lanes, TKernelCounts& counts);

}  // namespace quintrel
