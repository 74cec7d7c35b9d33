#include "pool/score_table.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace quintrel {

namespace {

std::uint64_t TableMask(int level) {
  const int first = PickIndex(level, 0);
  const int count = LevelSlots(level);
  return (count == 64 ? ~0ull : ((1ull << count) - 1)) << first;
}

// The lowest rank any record of the field can be picked with, and the bits
// above it that the picks' ranks use.
struct TRankSpan {
  std::int64_t Lowest = 0;
  int Bits = 0;
};

TRankSpan FieldRankSpan(const TOddsField& field) {
  std::int64_t lowest = 0, highest = 0;
  bool any = false;
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (!field.Possible[level][origin]) continue;
      const std::int64_t rank = field.Occupant[level][origin].Rank;
      lowest = any ? std::min(lowest, rank) : rank;
      highest = any ? std::max(highest, rank) : rank;
      any = true;
    }
  }
  return {lowest, static_cast<int>(std::bit_width(static_cast<std::uint64_t>(highest - lowest)))};
}

}  // namespace

TScoreTable BuildScoreTable(const TOddsField& field, const TScoring& scoring,
                            std::span<const TEntry> entries) {
  TScoreTable table;
  table.Entries = static_cast<int>(entries.size());
  for (int level = 1; level < kLevels; ++level) table.Weights.push_back(scoring.Points[level - 1]);
  TRankSpan span;
  if (scoring.RankBonus) {
    span = FieldRankSpan(field);
    table.Weights.push_back(span.Lowest);
    for (int bit = 0; bit < span.Bits; ++bit) table.Weights.push_back(std::int64_t{1} << bit);
  }
  table.Terms = static_cast<int>(table.Weights.size());
  table.Picks.resize(entries.size());
  table.Masks.assign(entries.size() * static_cast<std::size_t>(table.Terms), 0);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    std::copy(entries[e].Origin.begin(), entries[e].Origin.end(), table.Picks[e].Byte);
    table.Picks[e].Byte[63] = kNoPick;
    std::uint64_t* masks = &table.Masks[e * static_cast<std::size_t>(table.Terms)];
    for (int level = 1; level < kLevels; ++level) masks[level - 1] = TableMask(level);
    if (!scoring.RankBonus) continue;
    masks[kRounds] =
        TableMask(1) | TableMask(2) | TableMask(3) | TableMask(4) | TableMask(5) | TableMask(6);
    for (int pick = 0; pick < kPicks; ++pick) {
      const TPickSlot at = PickSlotOf(pick);
      const auto above = static_cast<std::uint64_t>(
          field.Occupant[at.Level][entries[e].Origin[pick]].Rank - span.Lowest);
      for (int bit = 0; bit < span.Bits; ++bit) {
        if (above >> bit & 1) masks[kRounds + 1 + bit] |= 1ull << pick;
      }
    }
  }
  return table;
}

std::int64_t ScoreEntrySlowly(const TOddsField& field, const TScoring& scoring, const TEntry& entry,
                              const TPickBytes& outcome) {
  std::int64_t score = 0;
  for (int pick = 0; pick < kPicks; ++pick) {
    if (entry.Origin[pick] != outcome.Byte[pick]) continue;
    const TPickSlot at = PickSlotOf(pick);
    score += PickPoints(field, scoring, at.Level, entry.Origin[pick]);
  }
  return score;
}

TScoreRange EntryScoreRange(const TOddsField& field, const TScoring& scoring, const TEntry& entry) {
  TScoreRange range{0, 0, 0};
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    const std::int64_t points = PickPoints(field, scoring, at.Level, entry.Origin[pick]);
    (points < 0 ? range.Lowest : range.Highest) += points;
    range.Step = std::gcd(range.Step, points);
  }
  if (range.Step == 0) range.Step = 1;
  return range;
}

}  // namespace quintrel
