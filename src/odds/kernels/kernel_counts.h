// The vector kernels' counting: a batch of tournaments played side by side is
// counted from one bit per tournament and game (which side won it) instead of
// a vector compare per origin and round.
#pragma once

#include <cstdint>

#include "odds/kernels/kernel.h"

namespace quintrel {

// Per result slot k (flat slot 64 + k), one bit per tournament of a batch of
// up to 64: set when that tournament's game went to its B side. Padded past
// the last slot so that the vector count reads eight slots from any level's
// first; the padding is never counted.
inline constexpr int kBatchWinSlots = kResultSlots + 9;
using TBatchWins = std::uint64_t[kBatchWinSlots];

// Adds the game wins of up to 64 tournaments played together to counts.
// Bit i of lanes is set for each tournament i of the batch. preset holds per
// flat slot its origin before any game, -1 for a slot a game fills (as a
// plan's Preset). The bits of decided slots are not read: such a slot holds
// its preset origin in every tournament and counts no game win. Uses the
// POPCNT instruction: call it only where AVX2 runs (every processor with AVX2
// has POPCNT).
void CountGameWins(const std::int8_t* preset, const TBatchWins& b_wins, std::uint64_t lanes,
                   TKernelCounts& counts);

// The same count eight origins at a time with AVX-512's vector popcount.
// TVectorCountPlan holds, per level and origin, the masks that count needs
// (which side of its game the origin is on, what the plan decided): fill it
// once per plan with PlanVectorCount.
struct TVectorCountPlan {
  alignas(64) std::uint64_t ASide[6][64];    // all ones for an origin on its game's A side
  alignas(64) std::uint64_t Decided[6][64];  // ... in a decided slot
  alignas(64) std::uint64_t Preset[6][64];   // ... that is the slot's preset origin
};
void PlanVectorCount(const std::int8_t* preset, TVectorCountPlan& count_plan);
// Call only where RunsVectorPopcount() (data/instruction_set.h).
void CountGameWinsVector(const TVectorCountPlan& count_plan, const TBatchWins& b_wins,
                         std::uint64_t lanes, TKernelCounts& counts);

}  // namespace quintrel
