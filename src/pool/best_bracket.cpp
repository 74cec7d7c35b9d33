/*
 * Turns odds into pick values and finds the bracket with the largest sum of them by a bottom-up
 * dynamic program. SlotChances and ExpectedPoints (plus UpsetGains under the upset bonus) give a
 * value per level and origin. SubtreeBest fills, level by level, the best subtree sum for each
 * origin holding each slot, leaving out origins that forced picks ban. BestBracket and
 * BestByChampion read the top level of that table, and Fill walks back down it to write the entry.
 */
#include "pool/best_bracket.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/error.h"

namespace quintrel {

namespace {

// Marks an origin that cannot hold its slot; any real sum beats it.
constexpr double kImpossible = -std::numeric_limits<double>::infinity();

// Per level and origin: the best sum of pick values in the subtree under the
// origin's slot when the slot picks that origin; kImpossible where it cannot.
using TSubtreeBest = std::array<std::array<double, kOrigins>, kLevels>;

// A candidate must win by more than a relative 1e-12. With best 10, a candidate of 10 + 1e-12
// ties, since it needs more than 1e-11, so the earlier, lower origin stays.
bool Better(double candidate, double best) {
  if (best == kImpossible) return candidate != kImpossible;
  return candidate - best > 1e-12 * std::max(std::abs(candidate), std::abs(best));
}

// The origin with the best subtree under a level's slot; the lower on ties.
int BestOrigin(const TSubtreeBest& best, int level, int slot) {
  const int first = FirstOrigin(level, slot);
  // The first feasible origin is taken, and a later one only when Better, so ties keep the lower
  // origin; -1 when none is feasible.
  int chosen = -1;
  for (int origin = first; origin < first + SlotWidth(level); ++origin) {
    if (chosen < 0 ? best[level][origin] != kImpossible
                   : Better(best[level][origin], best[level][chosen])) {
      chosen = origin;
    }
  }
  return chosen;
}

// Per level: the origins a forced pick keeps out of its slots.
using TBanned = std::array<std::uint64_t, kLevels>;

TBanned Banned(std::span<const TForcedPick> forced) {
  TBanned banned{};
  for (const TForcedPick& pick : forced) {
    // A forced pick at level L fixes its origin in every slot on its path from level 1 up to L, so
    // each of those slots bans its other origins.
    for (int level = 1; level <= pick.Level; ++level) {
      banned[level] |=
          SlotOriginMask(level, PathSlot(level, pick.Origin)) & ~(std::uint64_t{1} << pick.Origin);
    }
  }
  return banned;
}

TSubtreeBest SubtreeBest(const TOddsField& field, const TPickValues& values,
                         const TBanned& banned) {
  TSubtreeBest best;
  // Level 0 is the Teams slots: each origin holds its own slot at no value, so every subtree sum
  // starts at 0.
  best[0].fill(0.0);
  for (int level = 1; level < kLevels; ++level) {
    best[level].fill(kImpossible);
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      double child_best[2];
      for (int side = 0; side < 2; ++side) {
        child_best[side] = best[level - 1][BestOrigin(best, level - 1, 2 * slot + side)];
      }
      // A decided slot holds its record whatever is picked below it, so its one origin adds both
      // children's free best.
      if (field.IsDecided(level, slot)) {
        const int origin = field.DecidedOrigin[level][slot];
        best[level][origin] = values[level][origin] + child_best[0] + child_best[1];
        continue;
      }
      const int first = FirstOrigin(level, slot);
      for (int origin = first; origin < first + SlotWidth(level); ++origin) {
        if (!field.Possible[level][origin] || best[level - 1][origin] == kImpossible ||
            (banned[level] >> origin & 1)) {
          continue;
        }
        // The low bit of the child slot tells which side the origin comes through; its own subtree
        // fills that side and the free best fills the other.
        const int other_side = 1 - (PathSlot(level - 1, origin) & 1);
        best[level][origin] =
            values[level][origin] + best[level - 1][origin] + child_best[other_side];
      }
    }
  }
  return best;
}

// Picks `origin` for the slot and fills the slots below it, best first.
void Fill(const TOddsField& field, const TSubtreeBest& best, int level, int slot, int origin,
          TEntry& entry) {
  entry.At(level, slot) = static_cast<std::uint8_t>(origin);
  if (level == 1) return;
  for (int side = 0; side < 2; ++side) {
    const int child = 2 * slot + side;
    // Mirrors SubtreeBest: under an undecided slot, the child on the origin's path picks the
    // origin too; under a decided slot, both children take their own best.
    const bool on_path = !field.IsDecided(level, slot) && PathSlot(level - 1, origin) == child;
    Fill(field, best, level - 1, child, on_path ? origin : BestOrigin(best, level - 1, child),
         entry);
  }
}

}  // namespace

TSlotChances SlotChances(const TOddsField& field, const TOdds& odds) {
  TSlotChances chances{};
  chances[0].fill(1.0);
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (!field.Possible[level][origin]) continue;
      // The entrant's Reach at level - 1 gives its chance of the slot at this level.
      chances[level][origin] = odds.Reach[field.EntrantOf[level][origin]][level - 1];
    }
  }
  return chances;
}

TSlotChances UpsetGains(const TConditionedField& conditioned, const TPairChances& chances) {
  const TOddsField& field = conditioned.Field;
  return ExpectedOverGames(conditioned, chances, [&](int level, int winner, int loser) {
    return static_cast<double>(UpsetBonus(field, level, winner, loser));
  });
}

TPickValues ExpectedPoints(const TOddsField& field, const TSlotChances& chances,
                           const TScoring& scoring, const TSlotChances& upset_gains) {
  TPickValues values{};
  for (int level = 1; level < kLevels; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (!field.Possible[level][origin]) continue;
      values[level][origin] =
          static_cast<double>(PickPoints(field, scoring, level, origin)) * chances[level][origin];
      // The upset gain already carries its chance, so it is added, not multiplied by the chance.
      if (scoring.Bonus == TBonus::Upset) values[level][origin] += upset_gains[level][origin];
    }
  }
  return values;
}

void CheckForcedPicks(const TOddsField& field, std::span<const TForcedPick> forced,
                      const std::function<std::string(std::size_t)>& names) {
  for (std::size_t i = 0; i < forced.size(); ++i) {
    const TForcedPick& pick = forced[i];
    for (int level = 1; level <= pick.Level; ++level) {
      // Each slot on the path up to the forced level must be undecided (negative) or decided for
      // the pick's own origin.
      const int decided = field.DecidedOrigin[level][PathSlot(level, pick.Origin)];
      if (decided >= 0 && decided != pick.Origin) {
        throw TError::BadCondition("a forced pick against a decided slot: " + names(i));
      }
    }
    if (!field.Possible[pick.Level][pick.Origin]) {
      throw TError::BadCondition("a forced pick against a decided slot: " + names(i));
    }
    for (std::size_t j = 0; j < i; ++j) {
      // Two picks clash at the lower of their levels, where both are on their paths. Different
      // origins in one slot there cannot both be made; the same origin forced twice passes.
      const int level = std::min(pick.Level, forced[j].Level);
      if (forced[j].Origin != pick.Origin &&
          PathSlot(level, forced[j].Origin) == PathSlot(level, pick.Origin)) {
        throw TError::BadCondition("two teams forced into one slot: " + names(j) + ", " + names(i));
      }
    }
  }
}

TBestBracket BestBracket(const TOddsField& field, const TPickValues& values,
                         std::optional<int> champion) {
  return BestBracket(field, values, {}, champion);
}

TBestBracket BestBracket(const TOddsField& field, const TPickValues& values,
                         std::span<const TForcedPick> forced, std::optional<int> champion) {
  const TSubtreeBest best = SubtreeBest(field, values, Banned(forced));
  // Without a champion, the top slot's best origin is used, the lowest on ties.
  const int top = champion.value_or(BestOrigin(best, kLevels - 1, 0));
  TBestBracket result;
  Fill(field, best, kLevels - 1, 0, top, result.Entry);
  // Summed from the returned entry, so Value always equals EntryValue of that entry.
  result.Value = EntryValue(values, result.Entry);
  return result;
}

std::array<std::optional<double>, kOrigins> BestByChampion(const TOddsField& field,
                                                           const TPickValues& values,
                                                           std::span<const TForcedPick> forced) {
  const TSubtreeBest best = SubtreeBest(field, values, Banned(forced));
  std::array<std::optional<double>, kOrigins> by_champion;
  for (int origin = 0; origin < kOrigins; ++origin) {
    if (best[kLevels - 1][origin] != kImpossible) by_champion[origin] = best[kLevels - 1][origin];
  }
  return by_champion;
}

double EntryValue(const TPickValues& values, const TEntry& entry) {
  double sum = 0;
  for (int pick = 0; pick < kPicks; ++pick) {
    const TPickSlot at = PickSlotOf(pick);
    sum += values[at.Level][entry.Origin[pick]];
  }
  return sum;
}

TEntry LowerRankBracket(const TOddsField& field) {
  TEntry entry;
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) {
        entry.At(level, slot) = static_cast<std::uint8_t>(field.DecidedOrigin[level][slot]);
        continue;
      }
      const int a = level == 1 ? 2 * slot : entry.At(level - 1, 2 * slot);
      const int b = level == 1 ? 2 * slot + 1 : entry.At(level - 1, 2 * slot + 1);
      // The comparison is strict, so equal ranks keep a, the lower field position.
      const bool b_lower = field.Occupant[level - 1][b].Rank < field.Occupant[level - 1][a].Rank;
      entry.At(level, slot) = static_cast<std::uint8_t>(b_lower ? b : a);
    }
  }
  return entry;
}

}  // namespace quintrel
