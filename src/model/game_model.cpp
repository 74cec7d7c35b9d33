/*
 * Turns a TGameModel into game chances and whole-tournament odds. The record model uses each
 * record's rank, wins and losses through WinChance; the seed and rating models are pairwise, P(A
 * beats B) = Logistic(x_A - x_B), with x from TStrengths. PairChances fills a table for every pair
 * of origins at the round where they would meet, and the Model functions dispatch on the kind to
 * the record or pairwise odds, what-if odds and kernels.
 */
#include "model/game_model.h"

#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/cp1252.h"
#include "data/numbers.h"
#include "odds/pairwise_kernel.h"
#include "odds/pairwise_odds.h"
#include "odds/record_kernel.h"
#include "sim/game.h"

namespace quintrel {

namespace {

struct TModelName {
  TModelKind Kind;
  std::string_view Name;
};
constexpr TModelName kModelNames[] = {
    {TModelKind::Record, "record"}, {TModelKind::Seed, "seed"}, {TModelKind::Rating, "rating"}};

// The round in which two different origins meet: the level where their paths join.
int MeetingRound(int a, int b) {
  // Two origins share their path above the highest bit where they differ, so they meet in round
  // bit_width(a ^ b). Example: 0 and 1 give 1; 0 and 2 give 2; 5 and 40 (xor 45) give 6. Equal
  // origins give 0.
  return static_cast<int>(std::bit_width(static_cast<unsigned>(a ^ b)));
}

// A pairwise model's strengths: P(A beats B) = Logistic(x_A - x_B).
class TStrengths {
 public:
  explicit TStrengths(const TGameModel& model) : model_(model) {}

  // Seed: x = -Slope × rank, so seed 1 against seed 16 has a gap of 15 × Slope. Otherwise: the
  // rating of the name, as UTF-8, divided by Scale, cached by name for the life of this object.
  double Of(const TTeam& record) {
    if (model_.Kind == TModelKind::Seed) return -model_.Slope * static_cast<double>(record.Rank);
    const std::string name = Utf8OfBytes(NameOf(record));
    const auto known = ratings_.find(name);
    if (known != ratings_.end()) return known->second;
    const double x = RatingOf(model_.Ratings, name) / model_.Scale;
    ratings_.emplace(name, x);
    return x;
  }

 private:
  // Held by reference, so the model must outlive this object.
  const TGameModel& model_;
  std::unordered_map<std::string, double> ratings_;  // by name, divided by s
};

}  // namespace

std::string_view ModelName(TModelKind kind) {
  for (const TModelName& name : kModelNames) {
    if (name.Kind == kind) return name.Name;
  }
  return {};
}

std::optional<TModelKind> ModelOfName(std::string_view name) {
  for (const TModelName& model : kModelNames) {
    if (model.Name == name) return model.Kind;
  }
  return std::nullopt;
}

double Logistic(double x) { return 1.0 / (1.0 + std::exp(-x)); }

TPairChances PairChances(const TOddsField& field, const TGameModel& model) {
  TStrengths strengths(model);
  // Per level and origin: the strength of the record the origin plays with
  // from that level (looked up once, where the origin can be there).
  std::array<std::array<double, kOrigins>, kLevels> x{};
  // An origin that cannot be at a level keeps x = 0 there, so no strength is looked up for it.
  for (int level = 0; level < kLevels - 1; ++level) {
    for (int origin = 0; origin < kOrigins; ++origin) {
      if (field.Possible[level][origin])
        x[level][origin] = strengths.Of(field.Occupant[level][origin]);
    }
  }
  TPairChances chances;
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = a + 1; b < kOrigins; ++b) {
      // The strengths are taken at the level where the two would meet, since the record an origin
      // plays with is kept per level.
      const int level = MeetingRound(a, b) - 1;
      const double a_wins = Logistic(x[level][a] - x[level][b]);
      chances.Win[a][b] = a_wins;
      // Setting the reverse as the complement keeps each pair's chances summing to 1.
      chances.Win[b][a] = 1.0 - a_wins;
    }
  }
  return chances;
}

// round is 1-based and Occupant is indexed by round - 1. Each call builds its own TStrengths, so
// no ratings are cached between calls.
double GameChance(const TOddsField& field, const TGameModel& model, int round, int a, int b) {
  const TTeam& record_a = field.Occupant[round - 1][a];
  const TTeam& record_b = field.Occupant[round - 1][b];
  if (model.Kind == TModelKind::Record) {
    return GameWinChance(WinChance(record_a.Rank, record_a.Wins, record_a.Losses),
                         WinChance(record_b.Rank, record_b.Wins, record_b.Losses));
  }
  return Logistic(StrengthGap(field, model, round, a, b));
}

double StrengthGap(const TOddsField& field, const TGameModel& model, int round, int a, int b) {
  TStrengths strengths(model);
  return strengths.Of(field.Occupant[round - 1][a]) - strengths.Of(field.Occupant[round - 1][b]);
}

TOdds ModelOdds(const TOddsField& field, const TGameModel& model) {
  if (model.Kind == TModelKind::Record) return ExactOdds(field);
  return ExactOddsPairwise(field, PairChances(field, model));
}

TWhatIfOdds ModelWhatIfOdds(const TOddsField& field, const TGameModel& model,
                            std::span<const TCondition> conditions) {
  if (model.Kind == TModelKind::Record) return WhatIfOdds(field, conditions);
  return WhatIfOdds(field, conditions, PairChances(field, model));
}

TWhatIfOdds ModelOddsAfterResults(const TOddsField& field, const TGameModel& model,
                                  std::span<const TCondition> results,
                                  std::span<const TCondition> conditions) {
  std::vector<TCondition> all(results.begin(), results.end());
  all.insert(all.end(), conditions.begin(), conditions.end());
  TWhatIfOdds what_if = ModelWhatIfOdds(field, model, all);
  // With no results the chance is that of the conditions alone; with no conditions nothing is
  // asked beyond the results, so its chance given them is 1.
  if (results.empty() || conditions.empty()) {
    what_if.ConditionChance = results.empty() ? what_if.ConditionChance : 1.0;
    return what_if;
  }
  // The games the results decided draw nothing, and the games left are
  // independent of them: the chance in the field with the results decided
  // is the chance given the results, even where the results had none.
  const TOddsField played = ApplyConditions(field, results).Field;
  what_if.ConditionChance = ModelWhatIfOdds(played, model, conditions).ConditionChance;
  return what_if;
}

std::unique_ptr<TTournamentKernel> ModelKernel(const TOddsField& field, const TGameModel& model) {
  if (model.Kind == TModelKind::Record) return std::make_unique<TRecordKernel>(field);
  return std::make_unique<TPairwiseKernel>(field, PairChances(field, model));
}

TPairChances ModelPairChances(const TOddsField& field, const TGameModel& model) {
  if (model.Kind != TModelKind::Record) return PairChances(field, model);
  TPairChances chances;
  for (int a = 0; a < kOrigins; ++a) {
    for (int b = a + 1; b < kOrigins; ++b) {
      const int round = MeetingRound(a, b);
      // The record model has no strengths, so the table is built game by game; a pair that cannot
      // both reach their meeting round gets 0.5.
      const bool meet = field.Possible[round - 1][a] && field.Possible[round - 1][b];
      const double a_wins = meet ? GameChance(field, model, round, a, b) : 0.5;
      chances.Win[a][b] = a_wins;
      chances.Win[b][a] = 1.0 - a_wins;
    }
  }
  return chances;
}

TSlotChances ModelUpsetGains(const TConditionedField& conditioned, const TGameModel& model,
                             const TScoring& scoring) {
  // Without the upset bonus there are no gains, so the table is empty.
  if (scoring.Bonus != TBonus::Upset) return {};
  return UpsetGains(conditioned, ModelPairChances(conditioned.Field, model));
}

std::string ModelLabel(const TGameModel& model) {
  switch (model.Kind) {
    // Slope is shown to 4 decimals, Scale to 3 beside the ratings file's name.
    case TModelKind::Seed: return "seed (k = " + FixedText(model.Slope, 4) + ")";
    case TModelKind::Rating:
      return "rating (" + model.Ratings.File + ", s = " + FixedText(model.Scale, 3) + ")";
    case TModelKind::Record: break;
  }
  return "record (the Run's: rank, wins and losses)";
}

}  // namespace quintrel
