#include "odds/whatif_odds.h"

// The passes below keep vectors of four doubles in always-inlined helpers: no
// vector crosses a call, so the ABI note does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include <cmath>

#include "data/error.h"
#include "odds/field_chances.h"
#include "odds/game_pairings.h"
#include "odds/pairwise_odds.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// Per level and origin: a chance per slot holder (held jointly with the outs
// below, or the chance of the outs elsewhere given that holder).
using TLevels = std::array<std::array<double, kOrigins>, kLevels>;

// Four doubles as one value: B's side is taken four holders at a time where
// a side has four or more (each lane computed as a double alone).
using TDouble4 = double __attribute__((vector_size(32)));

[[gnu::always_inline]] inline TDouble4 Load4(const double* at) {
  TDouble4 v;
  __builtin_memcpy(&v, at, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store4(double* at, TDouble4 v) {
  __builtin_memcpy(at, &v, sizeof v);
}
[[gnu::always_inline]] inline double Sum4(TDouble4 v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// The game for `slot` at `level`, held jointly: A's holders win with the
// pairing's chance (from w), B's with the rest.
template <int kWidth>
[[gnu::always_inline]] inline void Forward(const double* w, int level, int slot, TLevels& held) {
  const int first_a = 2 * slot * kWidth;
  const double* h_a = &held[level - 1][first_a];
  const double* h_b = h_a + kWidth;
  double* after_a = &held[level][first_a];
  double* after_b = after_a + kWidth;
  if constexpr (kWidth >= 4) {
    constexpr int kQuads = kWidth / 4;
    TDouble4 hb[kQuads], after[kQuads];
    for (int k = 0; k < kQuads; ++k) {
      hb[k] = Load4(h_b + 4 * k);
      after[k] = Load4(after_b + 4 * k);
    }
    for (int i = 0; i < kWidth; ++i) {
      if (h_a[i] == 0) continue;
      const double* row = w + i * kWidth;
      const TDouble4 ha = TDouble4{} + h_a[i];
      TDouble4 part{};
      for (int k = 0; k < kQuads; ++k) {
        const TDouble4 r = Load4(row + 4 * k);
        part += hb[k] * r;
        after[k] += ha * hb[k] * (1 - r);
      }
      after_a[i] = h_a[i] * Sum4(part);
    }
    for (int k = 0; k < kQuads; ++k) Store4(after_b + 4 * k, after[k]);
    return;
  }
  for (int i = 0; i < kWidth; ++i) {
    const double* row = w + i * kWidth;
    if (h_a[i] == 0) continue;
    double total = 0;
    for (int j = 0; j < kWidth; ++j) {
      total += h_b[j] * row[j];
      after_b[j] += h_a[i] * h_b[j] * (1 - row[j]);
    }
    after_a[i] = h_a[i] * total;
  }
}

// The same game top-down: given A's holder a and B's holder b, the outs
// outside the game's subtree hold with t = w g(a) + (1 - w) g(b), g the
// chance given the winner holding the slot; a's chance sums t over B's
// holders, b's over A's.
template <int kWidth>
[[gnu::always_inline]] inline void Backward(const double* w, int level, int slot,
                                            const TLevels& held, const double* g,
                                            TLevels& outside) {
  const int first_a = 2 * slot * kWidth;
  const double* h_a = &held[level - 1][first_a];
  const double* h_b = h_a + kWidth;
  const double* g_a = g + first_a;
  const double* g_b = g_a + kWidth;
  double* o_a = &outside[level - 1][first_a];
  double* o_b = o_a + kWidth;
  if constexpr (kWidth >= 4) {
    constexpr int kQuads = kWidth / 4;
    TDouble4 hb[kQuads], gb[kQuads], ob[kQuads];
    for (int k = 0; k < kQuads; ++k) {
      hb[k] = Load4(h_b + 4 * k);
      gb[k] = Load4(g_b + 4 * k);
      ob[k] = TDouble4{};
    }
    for (int i = 0; i < kWidth; ++i) {
      const TDouble4 ga = TDouble4{} + g_a[i];
      const TDouble4 ha = TDouble4{} + h_a[i];
      TDouble4 part{};
      for (int k = 0; k < kQuads; ++k) {
        const TDouble4 pairing = Load4(w + i * kWidth + 4 * k);
        const TDouble4 t = pairing * ga + (1 - pairing) * gb[k];
        part += hb[k] * t;
        ob[k] += ha * t;
      }
      o_a[i] = Sum4(part);
    }
    for (int k = 0; k < kQuads; ++k) Store4(o_b + 4 * k, ob[k]);
    return;
  }
  for (int j = 0; j < kWidth; ++j) o_b[j] = 0;
  for (int i = 0; i < kWidth; ++i) {
    double total = 0;
    for (int j = 0; j < kWidth; ++j) {
      const double t = w[i * kWidth + j] * g_a[i] + (1 - w[i * kWidth + j]) * g_b[j];
      total += h_b[j] * t;
      o_b[j] += h_a[i] * t;
    }
    o_a[i] = total;
  }
}

// The game for a slot at `level` (its kWidth: the origins under one source
// slot), each pass in its own switch so that the game is inlined into it.
[[gnu::always_inline]] inline void ForwardAt(const double* w, int level, int slot, TLevels& held) {
  switch (level) {
    case 1: Forward<1>(w, level, slot, held); break;
    case 2: Forward<2>(w, level, slot, held); break;
    case 3: Forward<4>(w, level, slot, held); break;
    case 4: Forward<8>(w, level, slot, held); break;
    case 5: Forward<16>(w, level, slot, held); break;
    default: Forward<32>(w, level, slot, held); break;
  }
}

[[gnu::always_inline]] inline void BackwardAt(const double* w, int level, int slot,
                                              const TLevels& held, const double* g,
                                              TLevels& outside) {
  switch (level) {
    case 1: Backward<1>(w, level, slot, held, g, outside); break;
    case 2: Backward<2>(w, level, slot, held, g, outside); break;
    case 3: Backward<4>(w, level, slot, held, g, outside); break;
    case 4: Backward<8>(w, level, slot, held, g, outside); break;
    case 5: Backward<16>(w, level, slot, held, g, outside); break;
    default: Backward<32>(w, level, slot, held, g, outside); break;
  }
}

double SideTotal(const TLevels& held, int level, int first, int width) {
  double total = 0;
  for (int o = first; o < first + width; ++o) total += held[level][o];
  return total;
}

// One slot of the bottom-up pass: a decided slot's holder carries the chance
// of the outs under it, which do not depend on who holds it.
[[gnu::always_inline]] inline void HoldSlot(const TOddsField& field, const TPairings& w, int level,
                                            int slot, TLevels& held) {
  if (!field.IsDecided(level, slot)) {
    ForwardAt(w.data() + PairingIndex(level, slot), level, slot, held);
    return;
  }
  const int width = 1 << (level - 1);
  const int first = FirstOrigin(level, slot);
  held[level][field.DecidedOrigin[level][slot]] =
      SideTotal(held, level - 1, first, width) * SideTotal(held, level - 1, first + width, width);
}

void Exclude(const TOriginMask& excluded, int level, std::uint64_t origins, TLevels& held) {
  for (std::uint64_t bits = excluded[level] & origins; bits != 0; bits &= bits - 1) {
    held[level][__builtin_ctzll(bits)] = 0;
  }
}

// The bottom-up pass over the conditioned field: per slot, each holder
// jointly with every excluded origin staying out below and at it. Works out
// and stores the pairings of every game it plays, all at once beforehand.
[[gnu::always_inline]] inline void HoldJointlyIn(const TConditionedField& conditioned,
                                                 const TPairings& w, TLevels& held) {
  held = {};
  held[0].fill(1.0);
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      HoldSlot(conditioned.Field, w, level, slot, held);
    }
    Exclude(conditioned.Excluded, level, ~std::uint64_t{0}, held);
  }
}

void HoldJointlyPortable(const TConditionedField& conditioned, const TPairings& w, TLevels& held) {
  HoldJointlyIn(conditioned, w, held);
}

// The joint chance that one origin holds a played slot: its side's chance
// times its chances against each holder of the other side.
double HolderChance(const TPairings& w, int level, int slot, int origin, const TLevels& held) {
  const int width = 1 << (level - 1);
  const int first_a = FirstOrigin(level, slot);
  const bool on_a = origin < first_a + width;
  const int index = origin - (on_a ? first_a : first_a + width);
  const int first_other = on_a ? first_a + width : first_a;
  const double* row = w.data() + PairingIndex(level, slot);
  double total = 0;
  for (int k = 0; k < width; ++k) {
    const double a_wins = on_a ? row[index * width + k] : row[k * width + index];
    total += held[level - 1][first_other + k] * (on_a ? a_wins : 1 - a_wins);
  }
  return held[level - 1][origin] * total;
}

// The chance of the scenario in the field without conditions: the bottom-up
// pass with a lock keeping every other origin out of each slot on its path. Only slots on
// a lock's path differ from the conditioned pass (an out's exclusion too, as
// only a lock can have made it hold already), so only those are played
// again; and where no slot above excludes anyone, only a slot's total
// matters: both sides' totals, less the chances of the origins it excludes.
double ScenarioChance(const TOddsField& field, std::span<const TCondition> conditions,
                      const TPairings& w, TLevels held) {
  TOriginMask excluded{};
  std::array<std::uint64_t, kLevels> on_path{};    // per level: slots on a lock's path
  std::array<std::uint64_t, kLevels> excluding{};  // per level: slots that exclude someone
  for (const TCondition& c : conditions) {
    const int origin = EntrantStart(field, c.Entrant).Origin;
    const int slot = PathSlot(c.Level, origin);
    if (c.Kind == TConditionKind::Out) {
      if (field.Possible[c.Level][origin] && field.EntrantOf[c.Level][origin] == c.Entrant) {
        excluded[c.Level] |= std::uint64_t{1} << origin;
        excluding[c.Level] |= std::uint64_t{1} << slot;
      }
      continue;
    }
    // Every slot the lock decides, not only its table's: a slot of the file
    // above an open game leaves that game to be won as the odds show it.
    for (int level = EntrantStart(field, c.Entrant).Level + 1; level <= c.Level; ++level) {
      const int path_slot = PathSlot(level, origin);
      excluded[level] |= SlotOriginMask(level, path_slot) & ~(std::uint64_t{1} << origin);
      excluding[level] |= std::uint64_t{1} << path_slot;
    }
    for (int level = 1; level < kLevels; ++level) {
      on_path[level] |= std::uint64_t{1} << PathSlot(level, origin);
    }
  }
  const auto excluded_above = [&](int level, int slot) {
    for (int up = level + 1; up < kLevels; ++up) {
      if (excluding[up] >> (slot >> (up - level)) & 1) return true;
    }
    return false;
  };
  for (int level = 1; level < kLevels; ++level) {
    const int width = 1 << (level - 1);
    for (std::uint64_t bits = on_path[level]; bits != 0; bits &= bits - 1) {
      const int slot = __builtin_ctzll(bits);
      const int first = FirstOrigin(level, slot);
      const std::uint64_t origins = SlotOriginMask(level, slot);
      for (int o = first; o < first + 2 * width; ++o) held[level][o] = 0;
      if (field.IsDecided(level, slot) || excluded_above(level, slot)) {
        HoldSlot(field, w, level, slot, held);
        Exclude(excluded, level, origins, held);
        continue;
      }
      // Only the total: kept on the slot's first origin for the level above.
      const std::uint64_t out = excluded[level] & origins;
      const std::uint64_t kept = origins & ~out;
      double total = 0;
      const bool by_kept = __builtin_popcountll(kept) <= __builtin_popcountll(out);
      for (std::uint64_t b = by_kept ? kept : out; b != 0; b &= b - 1) {
        total += HolderChance(w, level, slot, __builtin_ctzll(b), held);
      }
      if (!by_kept) {
        total = SideTotal(held, level - 1, first, width) *
                    SideTotal(held, level - 1, first + width, width) -
                total;
      }
      held[level][first] = total;
    }
  }
  return SideTotal(held, kLevels - 1, 0, kOrigins);
}

// The top-down pass: per slot and holder, the chance that every out
// elsewhere holds.
[[gnu::always_inline]] inline void OutsideChancesIn(const TOddsField& field, const TPairings& w,
                                                    const TOriginMask& excluded,
                                                    const TLevels& held, TLevels& outside) {
  outside[kLevels - 1].fill(1.0);
  for (int level = kLevels - 1; level >= 1; --level) {
    std::array<double, kOrigins> g;
    for (int origin = 0; origin < kOrigins; ++origin) {
      g[origin] = (excluded[level] >> origin & 1) ? 0.0 : outside[level][origin];
    }
    const int width = 1 << (level - 1);
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (!field.IsDecided(level, slot)) {
        BackwardAt(w.data() + PairingIndex(level, slot), level, slot, held, g.data(), outside);
        continue;
      }
      const int first = FirstOrigin(level, slot);
      const double given = g[field.DecidedOrigin[level][slot]];
      const double total_a = SideTotal(held, level - 1, first, width);
      const double total_b = SideTotal(held, level - 1, first + width, width);
      for (int o = first; o < first + width; ++o) outside[level - 1][o] = given * total_b;
      for (int o = first + width; o < first + 2 * width; ++o)
        outside[level - 1][o] = given * total_a;
    }
  }
}

void OutsideChancesPortable(const TOddsField& field, const TPairings& w,
                            const TOriginMask& excluded, const TLevels& held, TLevels& outside) {
  OutsideChancesIn(field, w, excluded, held, outside);
}

// Both passes again where AVX2 runs: four doubles per instruction where the
// portable level takes two. Every lane is the same double operation in
// the same order, so the results agree to the last bit.
#if defined(QUINTREL_X86_ISAS)
[[gnu::target("avx2")]] void HoldJointlyAvx2(const TConditionedField& conditioned,
                                             const TPairings& w, TLevels& held) {
  HoldJointlyIn(conditioned, w, held);
}

[[gnu::target("avx2")]] void OutsideChancesAvx2(const TOddsField& field, const TPairings& w,
                                                const TOriginMask& excluded, const TLevels& held,
                                                TLevels& outside) {
  OutsideChancesIn(field, w, excluded, held, outside);
}
#endif

void HoldJointly(const TConditionedField& conditioned, const TPairings& w, TLevels& held) {
#if defined(QUINTREL_X86_ISAS)
  if (ExactOddsIsa() == TIsa::Avx2) return HoldJointlyAvx2(conditioned, w, held);
#endif
  HoldJointlyPortable(conditioned, w, held);
}

void OutsideChances(const TOddsField& field, const TPairings& w, const TOriginMask& excluded,
                    const TLevels& held, TLevels& outside) {
#if defined(QUINTREL_X86_ISAS)
  if (ExactOddsIsa() == TIsa::Avx2) return OutsideChancesAvx2(field, w, excluded, held, outside);
#endif
  OutsideChancesPortable(field, w, excluded, held, outside);
}

// The conditioned odds from the pairings of every game the field leaves open:
// the passes above, then each slot's joint chances over their sum.
void ConditionedOdds(const TOddsField& field, std::span<const TCondition> conditions,
                     const TPairings& w, TWhatIfOdds& result) {
  const TConditionedField& conditioned = result.Conditioned;
  TLevels held;
  HoldJointly(conditioned, w, held);
  result.ConditionChance = ScenarioChance(field, conditions, w, held);
  const double outs_hold = SideTotal(held, kLevels - 1, 0, kOrigins);
  if (!(outs_hold > 0)) {
    std::string named;
    for (const TCondition& c : conditions) {
      named += (named.empty() ? "" : ", ") + DescribeCondition(field, c);
    }
    throw TError::BadCondition("the conditions have no chance together: " + named);
  }
  TLevels outside;
  if (conditioned.HasOuts()) {
    OutsideChances(conditioned.Field, w, conditioned.Excluded, held, outside);
  } else {
    for (auto& level : outside) level.fill(1.0);
  }

  // Each slot's joint chances over their sum, which is the chance of all
  // outs at every slot: a slot with one possible holder gives it exactly 1.
  const TOddsField& locked = conditioned.Field;
  result.Odds.Reach.assign(locked.Entrants.size(), TReach{});
  for (int level = 1; level < kLevels; ++level) {
    const int width = 1 << level;
    for (int first = 0; first < kOrigins; first += width) {
      double joint[kOrigins];
      double total = 0;
      for (int o = first; o < first + width; ++o) {
        joint[o] = locked.Possible[level][o] ? held[level][o] * outside[level][o] : 0.0;
        total += joint[o];
      }
      for (int o = first; o < first + width; ++o) {
        if (joint[o] == 0) continue;
        result.Odds.Reach[locked.EntrantOf[level][o]][level - 1] += joint[o] / total;
      }
    }
  }
}

}  // namespace

TSlotHeld ExpectedOverGames(const TConditionedField& conditioned, const TPairChances& chances,
                            const TGameWeight& weight) {
  const TOddsField& field = conditioned.Field;
  TPairings w{};
  PairGames(field, chances, w);
  TLevels held;
  HoldJointly(conditioned, w, held);
  TLevels outside;
  if (conditioned.HasOuts()) {
    OutsideChances(field, w, conditioned.Excluded, held, outside);
  } else {
    for (auto& level : outside) level.fill(1.0);
  }
  TSlotHeld expected{};
  for (int level = 1; level < kLevels; ++level) {
    const int width = 1 << (level - 1);
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      const int first = FirstOrigin(level, slot);
      const double* row = w.data() + PairingIndex(level, slot);
      const int decided = field.DecidedOrigin[level][slot];
      // The chance of all outs, as the slot's possible holders add it up
      // (as ConditionedOdds divides by it).
      const auto given = [&](int a) {
        return field.Possible[level][a] && !(conditioned.Excluded[level] >> a & 1)
                   ? outside[level][a]
                   : 0.0;
      };
      double slot_total = 0;
      for (int a = first; a < first + 2 * width; ++a) slot_total += held[level][a] * given(a);
      for (int a = first; a < first + 2 * width; ++a) {
        if (given(a) == 0 || held[level][a] == 0 || (decided >= 0 && decided != a)) continue;
        const bool on_a = a < first + width;
        const int first_other = on_a ? first + width : first;
        // A decided holder carries its side's chance, as the bottom-up pass has it.
        const double mine = decided >= 0
                                ? SideTotal(held, level - 1, on_a ? first : first + width, width)
                                : held[level - 1][a];
        double total = 0;
        for (int k = 0; k < width; ++k) {
          const int b = first_other + k;
          if (held[level - 1][b] == 0) continue;
          const int i = a - (on_a ? first : first + width);
          const double wins =
              decided >= 0 ? 1.0 : (on_a ? row[i * width + k] : 1 - row[k * width + i]);
          total += held[level - 1][b] * wins * weight(level, a, b);
        }
        expected[level][a] = mine * total * given(a) / slot_total;
      }
    }
  }
  return expected;
}

TWhatIfOdds WhatIfOdds(const TOddsField& field, std::span<const TCondition> conditions) {
  TWhatIfOdds result{ApplyConditions(field, conditions), {}, 1.0};
  if (conditions.empty()) {
    result.Odds = ExactOdds(field);
    return result;
  }
  // The locked field plays the same records as the field (a lock only stops
  // games), so one table of pairings, of every game the field leaves open,
  // serves every pass.
  TPairings w;
  PairGames(field, PlayingChances(field), w);
  ConditionedOdds(field, conditions, w, result);
  return result;
}

TWhatIfOdds WhatIfOdds(const TOddsField& field, std::span<const TCondition> conditions,
                       const TPairChances& chances) {
  TWhatIfOdds result{ApplyConditions(field, conditions), {}, 1.0};
  if (conditions.empty()) {
    result.Odds = ExactOddsPairwise(field, chances);
    return result;
  }
  TPairings w;
  PairGames(field, chances, w);
  ConditionedOdds(field, conditions, w, result);
  return result;
}

}  // namespace quintrel
