// The simulation kernel: many tournaments of one field played draw for draw as
// the Run plays them, with each record's per-trial chance turned into an
// integer threshold beforehand. Its builds (one tournament at a time, AVX2,
// AVX-512) share this plain-data interface; the AVX files are compiled for their
// instruction sets, so this header includes nothing but <cstdint> and the
// bracket's shape (constants and one-line constexpr functions).
#pragma once

#include <cstdint>

#include "sim/bracket_shape.h"

namespace quintrel {

// The start state of tournament i: fmix32(S + i * 0x9E3779B9), all mod 2^32.
constexpr std::uint32_t TournamentStartState(std::uint32_t S, std::uint64_t i) {
  std::uint32_t x = S + static_cast<std::uint32_t>(i) * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x;
}

// One game the Run plays, slots flat.
struct TKernelGame {
  std::uint8_t Round;  // 1..6: the target's level
  std::uint8_t SourceA, SourceB, Target;
};

// How the vector kernels find a contestant's threshold within a block. A
// contestant's code is its origin minus its game's base, so that the codes of
// game g are g * width .. g * width + width - 1 (width: origins per source slot).
enum TBlockLookup : std::int32_t {
  kLookupByGame = 0,    // round 1: one origin per side, the code is the game index
  kLookupByCode8 = 1,   // rounds 2 to 4 of a region: codes below 8, in 4-bit fields
  kLookupByCode32 = 2,  // semifinals and final: codes below 32, in 8-bit fields
};

inline constexpr int kBlockGames = 8;

// A run of consecutive games of one round (a region's round, the semifinals,
// the final) whose contestants are all known when it starts: the vector
// kernels let every lane move on to its next game of the block as soon as its
// game is decided.
struct TKernelBlock {
  std::int32_t Round;
  std::int32_t Games;  // 1..8
  std::int32_t Lookup;
  std::int32_t SourceA[kBlockGames], SourceB[kBlockGames], Target[kBlockGames];  // flat slots
  std::int32_t BaseA[kBlockGames], BaseB[kBlockGames];
};

inline constexpr int kMaxBlocks = 4 * 4 + 2;
// Codes per side of a block: 8 games of one origin, ..., one game of 32.
inline constexpr int kBlockTableSize = 32;

// What the single-stream kernel needs of a game, and of the game after it, to
// move on without a branch when the game ends. One record per game, so that
// a single pointer walks the games.
struct TKernelStep {
  std::uint32_t NextA, NextB;  // the next game's contestants' slots
  std::uint32_t NextRow;       // the next game's round's first Side entry
  std::uint32_t AFeeds;        // 1 when this game's winner is the next game's A
  std::uint32_t BFeeds;        // ... its B
  std::uint32_t Target;
};

struct TKernelPlan {
  // Per round (0-based) and origin: in the low half the threshold of the
  // record that origin plays that round with, in the high half the origin, so
  // that the single-stream kernel carries both in one register. The only copy
  // of each threshold: the vector kernels build their tables from it when a
  // call starts (PlanThreshold and SetPlanThreshold read and write it).
  std::uint64_t Side[kRounds][kOrigins];
  // Per flat slot: the origin it holds before any game (a Teams slot its own
  // index, a decided slot its origin; -1 for a slot a game fills).
  std::int8_t Preset[kFlatSlots];
  std::int32_t GameCount;
  TKernelGame Games[kResultSlots];  // in the Run's order
  std::int32_t BlockCount;
  TKernelBlock Blocks[kMaxBlocks];  // the same games, grouped
  // The same games for the single-stream kernel, by game index; the entry at
  // GameCount is a copy of the last.
  TKernelStep Steps[kResultSlots + 1];
};

// A block's thresholds by code, from the plan: a[c] for side A's code c,
// b[c] for side B's; 0 past the block's codes.
void BlockThresholds(const TKernelPlan& plan, const TKernelBlock& block,
                     std::uint32_t (&a)[kBlockTableSize], std::uint32_t (&b)[kBlockTableSize]);

// Per level (index 1..6 used) and origin: how often that origin won its way
// into the level's slot by a game. Decided slots are not counted here.
struct TKernelCounts {
  std::uint64_t Won[kLevels][kOrigins];
};

// One tournament in full (tests and checks): the origin in each result slot
// and the state once the last game ended.
struct TKernelOutcome {
  std::uint8_t Origin[kResultSlots];  // flat slot 64 + k
  std::uint32_t FinalState;
};

// Plays tournaments first .. first + count - 1 from TournamentStartState(S, i),
// adds their game winners to counts and, when outcomes is not null, writes
// outcome[i - first]. The plan's thresholds must lie in 1 .. 2^32 - 2 for
// every record that plays (otherwise a game may never end).
using TKernelFunction = void (*)(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                                 std::uint64_t count, TKernelCounts& counts,
                                 TKernelOutcome* outcomes);

// The builds (kernel_builds.h says which plays): one tournament at a time
// with the x86-64 assembly pass, and the same in plain C++; the vector
// kernels. Call only through a TKernelBuild whose level runs (the AVX ones
// fault on a processor without their instructions).
void PlayTournamentsAssembly(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                             std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);
void PlayTournamentsPortable(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                             std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);
void PlayTournamentsAvx2(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                         std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);
void PlayTournamentsAvx512(const TKernelPlan& plan, std::uint32_t S, std::uint64_t first,
                           std::uint64_t count, TKernelCounts& counts, TKernelOutcome* outcomes);

}  // namespace quintrel
