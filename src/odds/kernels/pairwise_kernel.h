// The pairwise simulation kernel: many tournaments of one field under a
// pairwise game model, where a team keeps its strength through the rounds and
// one draw decides each game. Its builds (portable, AVX2, AVX-512) share this
// plain-data interface; the AVX files are compiled for their instruction sets,
// so this header includes nothing but <cstdint>, the kernels' shared types
// (constants and one-line constexpr functions) and the instruction-set
// levels' declarations.
//
// The draw: every played game takes one step of the random source from the
// tournament's state, s = s * 134775813 + 1 (mod 2^32), in the Run's order of
// games; a decided slot is never replayed and takes none. The occupant of the
// game's A side (the lower origins) wins iff min(s, 2^32 - 2) < T, T the
// pair's threshold (pairwise_plan.h says how a chance becomes one): T = 0
// never wins, T = 2^32 - 1 always does.
#pragma once

#include <cstdint>

#include "data/instruction_set.h"
#include "odds/kernels/kernel.h"

namespace quintrel {

// Any two origins meet in exactly one game: 64 * 63 / 2 pairs.
inline constexpr int kOriginPairs = kOrigins * (kOrigins - 1) / 2;

// Draws are compared capped at this, so that the threshold 2^32 - 1 wins
// against every draw.
inline constexpr std::uint32_t kTopComparedDraw = 0xFFFFFFFEu;

// One played game.
struct TPairwiseGame {
  std::uint8_t Round;                     // 1..6: the target's level
  std::uint8_t SourceA, SourceB, Target;  // flat slots
  // The game's thresholds start here in the plan's Threshold: the pair of
  // A-side origin a and B-side origin b at Table + (a mod w) * w + (b mod w),
  // w = 2^(Round - 1) origins per side.
  std::int32_t Table;
  // The game's draw from the tournament's start state: the source's step
  // taken once for every played game up to this one.
  std::uint32_t DrawMultiplier, DrawIncrement;
};

// A run of consecutive played games of one round (a region's round, the
// semifinals, the final), so that the vector kernels pick their lookup once
// per run.
struct TPairwiseBlock {
  std::int32_t Round;
  std::int32_t First;  // index into Games
  std::int32_t Count;
};

struct TPairwisePlan {
  // Per origin pair, by game (see TPairwiseGame::Table); the only copy of
  // each threshold (PairThreshold and SetPairThreshold read and write it).
  // 0 for a pair that never meets on this field.
  std::uint32_t Threshold[kOriginPairs];
  // Per flat slot: the origin it holds before any game (a Teams slot its own
  // index, a decided slot its origin; -1 for a slot a game fills).
  std::int8_t Preset[kFlatSlots];
  std::int32_t GameCount;
  TPairwiseGame Games[kResultSlots];  // in the Run's order
  std::int32_t BlockCount;
  TPairwiseBlock Blocks[kResultSlots];
  // The state once every played game drew: the step taken GameCount times.
  std::uint32_t FinalMultiplier, FinalIncrement;
};

// Plays tournaments first .. first + count - 1 from TournamentStartState(S, i),
// adds their game winners to counts and, when outcomes is not null, writes
// outcomes[i - first]. Every build gives the same counts and outcomes.
using TPairwiseFunction = void (*)(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                                   std::uint64_t count, TKernelCounts& counts,
                                   TKernelOutcome* outcomes);

// The build of a level, the portable one where this program has none of the
// level's own; ask only for a level that Runs (the AVX builds fault on a
// processor without their instructions).
TPairwiseFunction PairwiseBuild(TIsa isa);

// The builds; call them through PairwiseBuild.
void PlayPairwisePortable(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                          std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);
void PlayPairwiseAvx2(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                      std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);
void PlayPairwiseAvx512(const TPairwisePlan& plan, std::uint32_t S, std::uint64_t first,
                        std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);

}  // namespace quintrel
