// The game models a decision can stand on:
// - record: the Run's own model, a team's per-trial chance from its rank and
//   its record as the Run gives it in that round (sim/game.h);
// - seed: P(A beats B) = 1 / (1 + exp(-k (rank_B - rank_A)));
// - rating: P(A beats B) = 1 / (1 + exp(-(rating_A - rating_B) / s)), the
//   ratings from a file (rating_table.h).
// The two pairwise models keep a team's strength through the rounds; k and s
// were fitted by maximum likelihood on the real games of ten past
// tournaments (docs/models.md; `quintrel-sim backtest --fit` refits them).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/rating_table.h"
#include "odds/exact_odds.h"
#include "odds/sim_engine.h"
#include "odds/whatif_odds.h"
#include "pool/best_bracket.h"
#include "pool/scoring.h"
#include "sim/odds_field.h"
#include "sim/pair_chances.h"

namespace quintrel {

// k: log-odds per rank of difference.
inline constexpr double kSeedSlope = 0.1786;
// s: rating points per unit of log-odds, for the ratings `ratings` computes
// (margin ratings in points per game). For ratings in Elo points, whose
// chance is 1 / (1 + 10^(-d / 400)), s = 400 / ln 10 = 173.7.
inline constexpr double kRatingScale = 5.934;

enum class TModelKind { Record, Seed, Rating };

inline constexpr TModelKind kAllModels[] = {TModelKind::Record, TModelKind::Seed,
                                            TModelKind::Rating};

// "record", "seed", "rating".
std::string_view ModelName(TModelKind kind);
// The model of that name; nothing for another.
std::optional<TModelKind> ModelOfName(std::string_view name);

struct TGameModel {
  TModelKind Kind = TModelKind::Record;
  double Slope = kSeedSlope;    // k (seed)
  double Scale = kRatingScale;  // s (rating)
  TRatingTable Ratings;         // the ratings (rating)
};

// 1 / (1 + exp(-x)); 0 or 1 where it rounds there. Never NaN for a number x.
double Logistic(double x);

// The pairwise model's chances for every pair of origins: a and b meet in
// round r, the level where their paths join, with the records that occupy
// level r - 1 on their paths (the Teams records but above a decided record of
// its own). For rating, every record a game may hold is looked up in the
// table by its name (RatingOf): a record without a rating raises RatingOf's
// input error. The model must be seed or rating.
TPairChances PairChances(const TOddsField& field, const TGameModel& model);

// A pairwise model's log-odds that origin a's occupant beats origin b's in
// round r (both reached it): the difference of their strengths, -k rank
// (seed) or rating / s (rating). Raises RatingOf's error for a record
// without a rating. The model must be seed or rating.
double StrengthGap(const TOddsField& field, const TGameModel& model, int round, int a, int b);

// The chance that origin a's occupant beats origin b's in round r (both
// reached it): for record, GameWinChance of the two records' WinChance at
// level r - 1, raising WinChance's error for a record without a chance; for
// the pairwise models, Logistic of StrengthGap.
double GameChance(const TOddsField& field, const TGameModel& model, int round, int a, int b);

// The exact odds under the model: ExactOdds for record, ExactOddsPairwise of
// PairChances otherwise. Fails as either does.
TOdds ModelOdds(const TOddsField& field, const TGameModel& model);

// The exact odds under the model and the what-if conditions: WhatIfOdds for
// record, WhatIfOdds with PairChances of the field otherwise. Fails as they do.
TWhatIfOdds ModelWhatIfOdds(const TOddsField& field, const TGameModel& model,
                            std::span<const TCondition> conditions);

// The exact odds after results (lock conditions of games played, as
// ReadResultsFile gives them) and under what-if conditions: the odds are
// those of ModelWhatIfOdds with the results and the conditions together, the
// chance that of the conditions given the results (the results happened, so
// they are no part of the scenario): the chance the conditions have in the
// field with the results decided, 1 without conditions. Fails as
// ModelWhatIfOdds does, for results and conditions that cannot all hold
// naming them.
TWhatIfOdds ModelOddsAfterResults(const TOddsField& field, const TGameModel& model,
                                  std::span<const TCondition> results,
                                  std::span<const TCondition> conditions);

// The kernel that plays the field's tournaments under the model on the one
// simulation engine: TRecordKernel for record (draw for draw as the Run
// plays), TPairwiseKernel of PairChances otherwise. Fails as they and
// PairChances do; nothing is played then.
std::unique_ptr<TTournamentKernel> ModelKernel(const TOddsField& field, const TGameModel& model);

// Every game's chances under the model as one table by origin pair (any two
// origins meet in one round): PairChances for the pairwise models; for
// record, GameChance of each pair that can meet in the field (0.5 for the
// others, which no tournament plays). Fails as GameChance does for a pair
// that can meet.
TPairChances ModelPairChances(const TOddsField& field, const TGameModel& model);

// The picks' expected upset bonuses (UpsetGains) under the model's chances
// when the scoring has the upset bonus; zero otherwise. Fails as
// ModelPairChances does.
TSlotChances ModelUpsetGains(const TConditionedField& conditioned, const TGameModel& model,
                             const TScoring& scoring);

// The model as outputs name it: "record (the Run's: rank, wins and losses)",
// "seed (k = 0.1786)", "rating (FILE, s = 5.934)". Cannot fail.
std::string ModelLabel(const TGameModel& model);

}  // namespace quintrel
