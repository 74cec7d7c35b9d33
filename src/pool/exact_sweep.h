// The inner walk of an exact pool (exact_pool.h): for a range of the first
// two regions' outcome pairs, every outcome of the other two regions and of
// the Final Four, each entry's score as a 32-bit lane, 16 entries to a block,
// and the shares of first place and of the payouts that follow.
//
// Files compiled with instruction-set flags include this header, so it holds
// plain data and declarations only.
#pragma once

#include <cstdint>

#include "data/instruction_set.h"

namespace quintrel {

inline constexpr int kScoreLanes = 16;

// 16 entries' scores (or points), on a 64-byte boundary.
struct alignas(64) TScoreLanes {
  std::int32_t Lane[kScoreLanes];
};

// A region's outcomes: each with its chance, the region's winner (an origin)
// and the entries' points in the region's slots, Blocks lanes each.
struct TSweepRegion {
  std::uint32_t Count = 0;
  const double* Chance = nullptr;
  const std::uint8_t* Winner = nullptr;
  const TScoreLanes* Points = nullptr;
};

// The Final Four slots, in this order: Last2 slot 0, Last2 slot 1, Champion.
inline constexpr int kFinalSlots = 3;

struct TSweepView {
  int Blocks = 0;  // of 16 entries; lanes past the last entry score far below any entry
  int Entries = 0;
  int Places = 1;                      // paid places: 1 for winner takes all
  const double* PaidBefore = nullptr;  // Places + 1: the payout fractions before each place
  TSweepRegion Region[4];
  int Decided[kFinalSlots]{-1, -1, -1};           // the origin holding a decided slot, or -1
  std::uint64_t Excluded[kFinalSlots]{};          // origins that may not hold the slot
  const TScoreLanes* FinalPoints[kFinalSlots]{};  // per origin (64), Blocks each
  const double* Win = nullptr;                    // [a * 64 + b]: a beats b
  // Whether the shares by Final Four pattern are kept: only when a Final
  // Four game can be one of the next games (both its regions decided).
  bool TrackFinal = false;
};

// One worker's sums, zeroed before its first range.
struct TSweepSums {
  // Per entry: first-place shares times chance, then the chance of the
  // outcomes walked (Entries + 1), over every range the worker walked.
  double* Total = nullptr;
  double* Paid = nullptr;         // per entry: payout fractions times chance (several places)
  std::uint8_t* First = nullptr;  // per entry: 1 once an outcome puts it first
  // Per region outcome, Entries + 1 each: the entries' first-place shares
  // times chance over the outcomes with that region outcome, then their
  // chance.
  double* RegionShare[4]{};
  // The same per Final Four pattern (bit s set when slot s went to the
  // second of its two feeders).
  double* FinalShare = nullptr;
  void* Scratch = nullptr;     // SweepScratchBytes of working room on a 64-byte boundary
  std::uint64_t Outcomes = 0;  // walked
};

// The working room a sweep of that many blocks and entries needs.
constexpr std::uint64_t SweepScratchBytes(int blocks, int entries) {
  return 6 * static_cast<std::uint64_t>(blocks) * sizeof(TScoreLanes) +
         3 * static_cast<std::uint64_t>(entries + 1) * sizeof(double);
}

// Walks the outcomes of region pairs first..last-1 (pair k is region 0's
// outcome k / Count1 with region 1's outcome k % Count1), adding to sums.
// Cannot fail.
void SweepPortable(const TSweepView& view, std::uint64_t first, std::uint64_t last,
                   TSweepSums& sums);
void SweepAvx2(const TSweepView& view, std::uint64_t first, std::uint64_t last, TSweepSums& sums);
void SweepAvx512(const TSweepView& view, std::uint64_t first, std::uint64_t last, TSweepSums& sums);

// The same by one level's code; only where Runs(isa).
void SweepWith(TIsa isa, const TSweepView& view, std::uint64_t first, std::uint64_t last,
               TSweepSums& sums);

}  // namespace quintrel
