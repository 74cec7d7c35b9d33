#include "odds/whatif_odds.h"

#include <cmath>

#include "data/error.h"
#include "odds/field_chances.h"
#include "sim/game.h"

namespace quintrel {

namespace {

// Per level and origin: a chance per slot holder (held jointly with the outs
// below, or the chance of the outs elsewhere given that holder).
using TLevels = std::array<std::array<double, kOrigins>, kLevels>;

// Every pairing of a game, by level, slot, A's and B's index within their
// side: A's chance to win. Level L has 64 >> L games of 4^(L-1) pairings.
inline constexpr int kPairings = 2016;
constexpr int PairingsBefore(int level) { return 32 * ((1 << (level - 1)) - 1); }
using TPairings = std::array<double, kPairings>;

template <int kWidth>
void PairUp(const TFieldChances& chances, int level, int slot, double* w) {
  const double* p_a = &chances[level - 1][2 * slot * kWidth];
  const double* p_b = p_a + kWidth;
  for (int i = 0; i < kWidth; ++i) {
    // An origin that cannot play has chance 0 and probability 0; its
    // pairings stay 0 so that no 0 / 0 reaches the passes.
    if (p_a[i] == 0) continue;
    for (int j = 0; j < kWidth; ++j) w[i * kWidth + j] = GameWinChance(p_a[i], p_b[j]);
  }
}

// The game for `slot` at `level`, held jointly: A's holders win with the
// pairing's chance, B's with the rest.
template <int kWidth>
void Forward(const double* w, int level, int slot, TLevels& held) {
  const int first_a = 2 * slot * kWidth;
  const double* h_a = &held[level - 1][first_a];
  const double* h_b = h_a + kWidth;
  double* after_a = &held[level][first_a];
  double* after_b = after_a + kWidth;
  for (int i = 0; i < kWidth; ++i) {
    double total = 0;
    for (int j = 0; j < kWidth; ++j) {
      total += h_b[j] * w[i * kWidth + j];
      after_b[j] += h_a[i] * h_b[j] * (1 - w[i * kWidth + j]);
    }
    after_a[i] = h_a[i] * total;
  }
}

// The same game top-down: given A's holder a and B's holder b, the outs
// outside the game's subtree hold with t = w g(a) + (1 - w) g(b), g the
// chance given the winner holding the slot; a's chance sums t over B's
// holders, b's over A's.
template <int kWidth>
void Backward(const double* w, int level, int slot, const TLevels& held, const double* g,
              TLevels& outside) {
  const int first_a = 2 * slot * kWidth;
  const double* h_a = &held[level - 1][first_a];
  const double* h_b = h_a + kWidth;
  const double* g_a = g + first_a;
  const double* g_b = g_a + kWidth;
  double* o_a = &outside[level - 1][first_a];
  double* o_b = o_a + kWidth;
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

using TPairUp = void (*)(const TFieldChances&, int, int, double*);
using TForward = void (*)(const double*, int, int, TLevels&);
using TBackward = void (*)(const double*, int, int, const TLevels&, const double*, TLevels&);

// By level: the origins under each of the game's two source slots.
constexpr TPairUp kPairUp[kLevels] = {nullptr,   PairUp<1>,  PairUp<2>, PairUp<4>,
                                      PairUp<8>, PairUp<16>, PairUp<32>};
constexpr TForward kForward[kLevels] = {nullptr,    Forward<1>,  Forward<2>, Forward<4>,
                                        Forward<8>, Forward<16>, Forward<32>};
constexpr TBackward kBackward[kLevels] = {nullptr,     Backward<1>,  Backward<2>, Backward<4>,
                                          Backward<8>, Backward<16>, Backward<32>};

double SideTotal(const TLevels& held, int level, int first, int width) {
  double total = 0;
  for (int o = first; o < first + width; ++o) total += held[level][o];
  return total;
}

int PairingIndex(int level, int slot) {
  const int width = 1 << (level - 1);
  return PairingsBefore(level) + slot * width * width;
}

const double* PairingsOf(const TPairings& w, int level, int slot) {
  return w.data() + PairingIndex(level, slot);
}

TPairings AllPairings(const TOddsField& field, const TFieldChances& chances) {
  TPairings w{};
  for (int level = 1; level < kLevels; ++level) {
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) continue;
      kPairUp[level](chances, level, slot, w.data() + PairingIndex(level, slot));
    }
  }
  return w;
}

// The bottom-up pass: per slot, each holder jointly with every excluded
// origin staying out below and at it. A decided slot's holder carries the
// chance of the outs under it, which do not depend on who holds it.
void HoldJointly(const TOddsField& field, const TPairings& w, const TOriginMask& excluded,
                 TLevels& held) {
  held = {};
  held[0].fill(1.0);
  for (int level = 1; level < kLevels; ++level) {
    const int width = 1 << (level - 1);
    for (int slot = 0; slot < LevelSlots(level); ++slot) {
      if (field.IsDecided(level, slot)) {
        const int first = FirstOrigin(level, slot);
        held[level][field.DecidedOrigin[level][slot]] =
            SideTotal(held, level - 1, first, width) *
            SideTotal(held, level - 1, first + width, width);
      } else {
        kForward[level](PairingsOf(w, level, slot), level, slot, held);
      }
    }
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (excluded[level] >> origin & 1) held[level][origin] = 0;
    }
  }
}

// The top-down pass: per slot and holder, the chance that every out
// elsewhere holds.
void OutsideChances(const TOddsField& field, const TPairings& w, const TOriginMask& excluded,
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
        kBackward[level](PairingsOf(w, level, slot), level, slot, held, g.data(), outside);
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

// The scenario as exclusions of the field without conditions: a lock keeps
// every other origin out of its slot, an out its own origin.
TOriginMask ScenarioMask(const TOddsField& field, std::span<const TCondition> conditions) {
  TOriginMask mask{};
  for (const TCondition& c : conditions) {
    const int origin = EntrantStart(field, c.Entrant).Origin;
    if (c.Kind == TConditionKind::Out) {
      if (field.Possible[c.Level][origin] && field.EntrantOf[c.Level][origin] == c.Entrant) {
        mask[c.Level] |= std::uint64_t{1} << origin;
      }
      continue;
    }
    const int first = FirstOrigin(c.Level, PathSlot(c.Level, origin));
    const std::uint64_t under = (~std::uint64_t{0} >> (kOrigins - (1 << c.Level))) << first;
    mask[c.Level] |= under & ~(std::uint64_t{1} << origin);
  }
  return mask;
}

}  // namespace

TWhatIfOdds WhatIfOdds(const TOddsField& field, std::span<const TCondition> conditions) {
  TWhatIfOdds result{ApplyConditions(field, conditions), {}, 1.0};
  const TConditionedField& conditioned = result.Conditioned;
  if (conditions.empty()) {
    result.Odds = ExactOdds(field);
    return result;
  }
  // The locked field plays the same records as the field (a lock only stops
  // games), so one table of chances and pairings serves both passes.
  const TFieldChances chances = PlayingChances(field);
  const TPairings w = AllPairings(field, chances);

  TLevels held;
  HoldJointly(field, w, ScenarioMask(field, conditions), held);
  result.ConditionChance = SideTotal(held, kLevels - 1, 0, kOrigins);

  HoldJointly(conditioned.Field, w, conditioned.Excluded, held);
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
  return result;
}

}  // namespace quintrel
