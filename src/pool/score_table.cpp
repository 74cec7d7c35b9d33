/*
 * Turns each entry's picks into bit masks and weights, so that its score is a weighted sum of
 * popcounts of the correct-pick mask. It also keeps pick-by-pick references for checking those
 * scores. BuildScoreTable encodes each bonus rule as terms whose weights, summed over a correct
 * pick's bits, equal PickPoints for that pick. FieldRankSpan gives the rank offset and bit count
 * that the rank terms use. The upset bonus stays outside the masks and is added from UpsetBonuses.
 */
#include "pool/score_table.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace quintrel {

namespace {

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
      // The first possible record seeds both bounds; when no record is possible, both stay 0 and
      // Bits is 0.
      lowest = any ? std::min(lowest, rank) : rank;
      highest = any ? std::max(highest, rank) : rank;
      any = true;
    }
  }
  // Bits is the width of the spread. Ranks 1 to 16 give lowest 1 and a spread of 16 - 1 = 15,
  // which is four bits, so every rank is the lowest plus some of 1, 2, 4 and 8.
  return {lowest, static_cast<int>(std::bit_width(static_cast<std::uint64_t>(highest - lowest)))};
}

}  // namespace

TRankGrid RankGrid(const TOddsField& field) {
  TRankGrid ranks{};
  for (int level = 0; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      ranks[level][origin] = field.Occupant[level][origin].Rank;
    }
  }
  return ranks;
}

TScoreTable BuildScoreTable(const TOddsField& field, const TScoring& scoring,
                            std::span<const TEntry> entries) {
  TScoreTable table;
  table.Entries = static_cast<int>(entries.size());
  table.Upset = scoring.Bonus == TBonus::Upset;
  if (table.Upset) table.Ranks = RankGrid(field);
  // A term: its weight, the tables it counts (bit L - 1 for level L) and the
  // bit of the pick's rank above the lowest it needs (-1: none).
  struct TTerm {
    std::int64_t Weight;
    unsigned Levels;
    int RankBit;
  };
  std::vector<TTerm> terms;
  for (int level = 1; level < kLevels; ++level) {
    // One term per table counts only picks of its level, weighted by that table's points; the
    // scoring paths take exactly kRounds terms to mean no rank bonus.
    terms.push_back({scoring.Points[level - 1], 1u << (level - 1), -1});
  }
  TRankSpan span;
  if (scoring.Bonus == TBonus::Rank) {
    span = FieldRankSpan(field);
    // Rank bonus: one term over every level weighs the lowest rank, and one term per bit weighs
    // 2^bit on picks whose rank above the lowest has that bit. A correct pick of rank 11 with
    // lowest 1 (above 10 = 0b1010) thus gets 1 + 2 + 8 = 11 on top of its table's points.
    terms.push_back({span.Lowest, (1u << kRounds) - 1, -1});
    for (int bit = 0; bit < span.Bits; ++bit) {
      terms.push_back({std::int64_t{1} << bit, (1u << kRounds) - 1, bit});
    }
  }
  if (scoring.Bonus == TBonus::RankTimesRound) {
    span = FieldRankSpan(field);
    for (int level = 1; level < kLevels; ++level) {
      // Times rank: the table's own term now gives points * lowest, and each bit adds a term for
      // that table weighing points << bit. Together they multiply the table's points by lowest +
      // above, which is the pick's rank.
      terms[level - 1].Weight *= span.Lowest;
      for (int bit = 0; bit < span.Bits; ++bit) {
        terms.push_back({scoring.Points[level - 1] << bit, 1u << (level - 1), bit});
      }
    }
  }
  for (const TTerm& term : terms) table.Weights.push_back(term.Weight);
  table.Terms = static_cast<int>(table.Weights.size());
  table.Picks.resize(entries.size());
  table.Masks.assign(entries.size() * static_cast<std::size_t>(table.Terms), 0);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    std::copy(entries[e].Origin.begin(), entries[e].Origin.end(), table.Picks[e].Byte);
    // Byte 63 holds no pick, like the occupants' byte 63; masks set bits only for picks below
    // kPicks, so that byte never scores.
    table.Picks[e].Byte[63] = kNoPick;
    std::uint64_t* masks = &table.Masks[e * static_cast<std::size_t>(table.Terms)];
    for (int pick = 0; pick < kPicks; ++pick) {
      const TPickSlot at = PickSlotOf(pick);
      const auto above = static_cast<std::uint64_t>(
          field.Occupant[at.Level][entries[e].Origin[pick]].Rank - span.Lowest);
      for (int t = 0; t < table.Terms; ++t) {
        const TTerm& term = terms[static_cast<std::size_t>(t)];
        if ((term.Levels >> (at.Level - 1) & 1) == 0) continue;
        // A pick joins a term when the term counts its level and, for a rank term, the pick's rank
        // above the lowest has the term's bit.
        if (term.RankBit >= 0 && (above >> term.RankBit & 1) == 0) continue;
        masks[t] |= 1ull << pick;
      }
    }
  }
  return table;
}

std::array<std::int64_t, kPicks> UpsetBonuses(const TRankGrid& ranks, const TPickBytes& outcome) {
  std::array<std::int64_t, kPicks> bonus{};
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    const int winner = outcome.Byte[pick];
    // The other feeding slot is the sibling, at the level below, of the slot the winner came
    // through. At level 1 that slot index is itself the losing origin; higher up, its occupant is
    // read from the outcome.
    const int other = PathSlot(at.Level - 1, winner) ^ 1;
    const int loser = at.Level == 1 ? other : outcome.Byte[PickIndex(at.Level - 1, other)];
    const std::int64_t gap = std::int64_t{ranks[at.Level][winner]} - ranks[at.Level - 1][loser];
    // Only a winner with a higher rank number than the team it beat earns the gap: 12 over 5 gives
    // 7, while 3 over 10 gives 0.
    bonus[pick] = gap > 0 ? gap : 0;
  }
  return bonus;
}

std::int64_t ScoreEntrySlowly(const TOddsField& field, const TScoring& scoring, const TEntry& entry,
                              const TPickBytes& outcome) {
  std::int64_t score = 0;
  for (int pick = 0; pick < kPicks; ++pick) {
    if (entry.Origin[pick] != outcome.Byte[pick]) continue;
    const TPickSlot at = PickSlotOf(pick);
    score += PickPoints(field, scoring, at.Level, entry.Origin[pick]);
  }
  if (scoring.Bonus != TBonus::Upset) return score;
  const auto bonus = UpsetBonuses(RankGrid(field), outcome);
  for (int pick = 0; pick < kPicks; ++pick) {
    if (entry.Origin[pick] == outcome.Byte[pick]) score += bonus[pick];
  }
  return score;
}

TScoreRange EntryScoreRange(const TOddsField& field, const TScoring& scoring, const TEntry& entry) {
  TScoreRange range{0, 0, 0};
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    const std::int64_t points = PickPoints(field, scoring, at.Level, entry.Origin[pick]);
    (points < 0 ? range.Lowest : range.Highest) += points;
    // The gcd of all pick points divides every sum of them: points 10, 20, 40, ... give Step 10.
    range.Step = std::gcd(range.Step, points);
    if (scoring.Bonus != TBonus::Upset) continue;
    // Any gap over the lowest rank of the Teams may be won, one at a time.
    std::int64_t lowest = field.Occupant[0][0].Rank;
    for (const TTeam& team : field.Occupant[0]) lowest = std::min<std::int64_t>(lowest, team.Rank);
    for (int level = 1; level < kLevels; ++level) {
      for (int origin = 0; origin < kOrigins; ++origin) {
        if (field.Possible[level][origin]) {
          lowest = std::min<std::int64_t>(lowest, field.Occupant[level][origin].Rank);
        }
      }
    }
    const std::int64_t gap =
        std::int64_t{field.Occupant[at.Level][entry.Origin[pick]].Rank} - lowest;
    if (gap > 0) range.Highest += gap;
    range.Step = 1;
  }
  // When all points are zero the gcd is 0; Step 1 keeps it a usable divisor.
  if (range.Step == 0) range.Step = 1;
  return range;
}

}  // namespace quintrel
