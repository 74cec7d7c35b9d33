// Scoring many entries against one tournament at a time, fast: an entry's 63
// picks and the tournament's 63 occupants are 64 bytes each, compared at once
// into a 64-bit mask of correct picks; the score is then a few population
// counts, sum over terms of weight * popcount(correct & term mask). Without
// the rank bonus the terms are the six tables (their points as weights);
// with it, a term per bit of the picked ranks (above the field's lowest rank,
// which is one more term over all picks); with the rank times the round's
// points, those terms per table. The upset bonus depends on the team each
// pick beat, which masks of the entry cannot express: it is added pick by
// pick from the tournament's occupants (UpsetBonuses).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/instruction_set.h"
#include "odds/kernels/kernel.h"
#include "pool/entry.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"

namespace quintrel {

// 64 bytes on a 64-byte boundary: an entry's picks or a tournament's
// occupants (byte k for pick k, byte 63 kNoPick).
struct alignas(64) TPickBytes {
  std::uint8_t Byte[64];
};

// Per level and origin: the rank of the record holding the slot.
using TRankGrid = std::array<std::array<std::int32_t, kOrigins>, kLevels>;
TRankGrid RankGrid(const TOddsField& field);

struct TScoreTable {
  int Entries = 0;
  int Terms = 0;
  std::vector<std::int64_t> Weights;  // per term
  std::vector<TPickBytes> Picks;      // per entry
  std::vector<std::uint64_t> Masks;   // per entry, Terms each
  bool Upset = false;                 // add each correct pick's upset bonus
  TRankGrid Ranks{};                  // with Upset: the field's ranks
};

// The table for the entries under the scoring. The entries must be
// consistent entries of the field. Cannot fail.
TScoreTable BuildScoreTable(const TOddsField& field, const TScoring& scoring,
                            std::span<const TEntry> entries);

// The score of every entry of the table (scores[e], Entries of them) when the
// tournament's occupants are `outcome`, by the code of the widest
// instruction-set level that runs (data/instruction_set.h): AVX-512 BW, AVX2,
// or portable 64-bit words.
void ScoreEntries(const TScoreTable& table, const TPickBytes& outcome, std::int64_t* scores);

// The same by one level's code (tests and the benchmark); only where Runs(isa).
void ScoreEntriesWith(TIsa isa, const TScoreTable& table, const TPickBytes& outcome,
                      std::int64_t* scores);

// The occupants of a played tournament's result slots, as scoring compares
// them with an entry's picks.
TPickBytes OccupantBytes(const TKernelOutcome& outcome);

// Per pick: the upset bonus of the slot's occupant in the tournament over the
// occupant of the other feeding slot it beat (UpsetBonus).
std::array<std::int64_t, kPicks> UpsetBonuses(const TRankGrid& ranks, const TPickBytes& outcome);

// The score of one entry, pick by pick: what ScoreEntries must give (tests,
// and the benchmark's reference).
std::int64_t ScoreEntrySlowly(const TOddsField& field, const TScoring& scoring, const TEntry& entry,
                              const TPickBytes& outcome);

// The lowest and highest score an entry can reach, and the largest whole
// number dividing every score it can reach (for a histogram of its scores).
struct TScoreRange {
  std::int64_t Lowest = 0;
  std::int64_t Highest = 0;
  std::int64_t Step = 1;
};
TScoreRange EntryScoreRange(const TOddsField& field, const TScoring& scoring, const TEntry& entry);

// A table as the levels' bodies read it: plain pointers into it, since they
// are compiled with instruction-set flags and call no inline function of a
// shared header (std::vector's included).
struct TScoreView {
  int Entries;
  int Terms;
  const std::int64_t* Weights;
  const TPickBytes* Picks;
  const std::uint64_t* Masks;
};

// The levels' bodies (call through ScoreEntriesWith).
void ScoreEntriesPortable(const TScoreView& table, const TPickBytes& outcome, std::int64_t* scores);
void ScoreEntriesAvx2(const TScoreView& table, const TPickBytes& outcome, std::int64_t* scores);
void ScoreEntriesAvx512(const TScoreView& table, const TPickBytes& outcome, std::int64_t* scores);

}  // namespace quintrel
