/*
 * Runs the backtest and the constant fit over past seasons. ForEachRealGame walks each season's
 * played games in pick order, taking contestants from the stored results. Backtest records each
 * game once in Games, then for each model appends that model's chance to the season's games, adds
 * to per-season and overall scores and calibration bins, and scores the model's best bracket
 * against the real results beside the lower-rank bracket. FitConstants collects winner-minus-loser
 * strength gaps under unit constants and fits the seed slope, and the rating scale when every
 * season has ratings.
 */
#include "model/backtest.h"

#include <algorithm>
#include <cmath>

#include "model/logistic_fit.h"
#include "pool/best_bracket.h"
#include "pool/score_table.h"

namespace quintrel {

namespace {

// The real games of a season in pick order: contestants and winner by origin.
template <typename TTake>
void ForEachRealGame(const TSeasonFolder& season, TTake take) {
  for (int pick = 0; pick < kPicks; ++pick) {
    // Plain names, not a structured binding: clang 14 lets no lambda capture one.
    const auto where = PickSlotOf(pick);
    const int level = where.Level;
    const int slot = where.Slot;
    if (season.Field.IsDecided(level, slot)) continue;  // not played
    // At level 1 the contestants are the origins 2·slot and 2·slot+1 themselves; above it, they
    // are the origins recorded as winners of those two slots one level down. Example: level 2,
    // slot 3 reads the level-1 winners of slots 6 and 7.
    const auto contestant = [&](int side) {
      const int below = 2 * slot + side;
      return level == 1 ? below : static_cast<int>(season.Results.At(level - 1, below));
    };
    take(level, slot, contestant(0), contestant(1), season.Results.At(level, slot));
  }
}

// Only the constants come from `constants`; ratings come from the season, and only for the rating
// model, so one season's ratings never reach another season's model.
TGameModel SeasonModel(const TSeasonFolder& season, TModelKind kind, const TGameModel& constants) {
  TGameModel model;
  model.Kind = kind;
  model.Slope = constants.Slope;
  model.Scale = constants.Scale;
  if (kind == TModelKind::Rating && season.Ratings) model.Ratings = *season.Ratings;
  return model;
}

// Example: chance_a 0.7 and A lost: the winner had 0.3, so LogLoss grows by -ln 0.3 ≈ 1.204, Brier
// by 0.49 and Correct by 0. A chance of exactly 0.5 adds half to Correct whichever side won.
void Score(TForecastScore& score, double chance_a, bool a_won) {
  const double winner_chance = a_won ? chance_a : 1 - chance_a;
  const double outcome = a_won ? 1 : 0;
  ++score.Games;
  score.LogLoss -= std::log(winner_chance);
  score.Brier += (chance_a - outcome) * (chance_a - outcome);
  score.Correct += chance_a == 0.5 ? 0.5 : (chance_a > 0.5) == a_won ? 1 : 0;
}

void Calibrate(std::array<TCalibrationBin, kCalibrationBins>& bins, double chance_a, bool a_won) {
  // The favourite's chance lies in [0.5, 1] and its bin is floor((favourite - 0.5) × 20). Example:
  // 0.73 gives floor(4.6) = 4, the 0.70-0.75 bin; a certain favourite, 1.0, gives 10 and is
  // clamped into the last bin.
  const double favourite = std::max(chance_a, 1 - chance_a);
  const int bin = std::clamp(static_cast<int>(std::floor((favourite - 0.5) * 2 * kCalibrationBins)),
                             0, kCalibrationBins - 1);
  ++bins[bin].Games;
  bins[bin].ChanceSum += favourite;
  bins[bin].WonSum += chance_a == 0.5 ? 0.5 : (chance_a > 0.5) == a_won ? 1 : 0;
}

// The real points of an entry: the pool's score against the real winners.
std::int64_t RealPoints(const TSeasonFolder& season, const TScoring& scoring, const TEntry& entry) {
  TPickBytes outcome;
  std::copy(season.Results.Origin.begin(), season.Results.Origin.end(), outcome.Byte);
  return ScoreEntrySlowly(season.Field, scoring, entry, outcome);
}

double Mean(const std::vector<std::int64_t>& values) {
  // No values gives 0 rather than a division by zero.
  if (values.empty()) return 0;
  double sum = 0;
  for (const std::int64_t value : values) sum += static_cast<double>(value);
  return sum / static_cast<double>(values.size());
}

}  // namespace

double TModelBacktest::MeanPoints() const { return Mean(Points); }
double TBacktest::MeanLowerRankPoints() const { return Mean(LowerRankPoints); }

std::vector<TModelKind> SeasonModels(const TSeasonFolder& season) {
  std::vector<TModelKind> models{TModelKind::Record, TModelKind::Seed};
  if (season.Ratings) models.push_back(TModelKind::Rating);
  return models;
}

TBacktest Backtest(std::span<const TSeasonFolder> seasons, std::span<const TModelKind> models,
                   const TScoring& scoring, const TGameModel& constants) {
  TBacktest backtest;
  for (const TModelKind kind : models) {
    TModelBacktest& figures = backtest.Models.emplace_back();
    figures.Model = kind;
    for (std::size_t bin = 0; bin < kCalibrationBins; ++bin) {
      // Bin b spans 0.50 + 0.05b to 0.55 + 0.05b, the ranges Calibrate's floor((favourite - 0.5) ×
      // 20) assigns.
      figures.Calibration[bin].Low = 0.5 + 0.05 * static_cast<double>(bin);
      figures.Calibration[bin].High = 0.55 + 0.05 * static_cast<double>(bin);
    }
  }
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    const TSeasonFolder& season = seasons[s];
    backtest.Seasons.push_back(season.Name);
    // This season's games start here; each model below walks only this range and appends its
    // chance, so every game gets one chance per model, in model order.
    const std::size_t first_game = backtest.Games.size();
    ForEachRealGame(season, [&](int level, int slot, int a, int b, int winner) {
      backtest.Games.push_back({static_cast<int>(s), level, slot, a, b, winner == a, {}});
    });
    for (TModelBacktest& figures : backtest.Models) {
      const TGameModel model = SeasonModel(season, figures.Model, constants);
      TForecastScore& score = figures.Seasons.emplace_back();
      for (std::size_t g = first_game; g < backtest.Games.size(); ++g) {
        TBacktestGame& game = backtest.Games[g];
        const double chance = GameChance(season.Field, model, game.Level, game.A, game.B);
        game.Chance.push_back(chance);
        Score(score, chance, game.AWon);
        Score(figures.Overall, chance, game.AWon);
        Calibrate(figures.Calibration, chance, game.AWon);
      }
      // The best bracket maximises expected points under this model's exact odds, with upset gains
      // taken on the field with no conditions.
      const TSlotChances chances = SlotChances(season.Field, ModelOdds(season.Field, model));
      const TSlotChances gains = ModelUpsetGains({season.Field, {}}, model, scoring);
      const TEntry best =
          BestBracket(season.Field, ExpectedPoints(season.Field, chances, scoring, gains)).Entry;
      figures.Points.push_back(RealPoints(season, scoring, best));
    }
    backtest.LowerRankPoints.push_back(RealPoints(season, scoring, LowerRankBracket(season.Field)));
  }
  return backtest;
}

TFittedConstants FitConstants(std::span<const TSeasonFolder> seasons) {
  // Unit constants make StrengthGap return raw gaps: for seed, the loser's rank minus the
  // winner's; for rating, the winner's rating minus the loser's.
  TGameModel unit;
  unit.Slope = 1;
  unit.Scale = 1;
  std::vector<double> seed_gaps;
  std::vector<double> rating_gaps;
  TFittedConstants fitted;
  // Scale is fitted only when there is at least one season and each one has ratings; otherwise it
  // keeps kRatingScale.
  fitted.ScaleFitted = !seasons.empty();
  for (const TSeasonFolder& season : seasons) {
    const TGameModel seed = SeasonModel(season, TModelKind::Seed, unit);
    const TGameModel rating = SeasonModel(season, TModelKind::Rating, unit);
    fitted.ScaleFitted = fitted.ScaleFitted && season.Ratings.has_value();
    ForEachRealGame(season, [&](int level, int, int a, int b, int winner) {
      const int loser = winner == a ? b : a;
      seed_gaps.push_back(StrengthGap(season.Field, seed, level, winner, loser));
      if (season.Ratings)
        rating_gaps.push_back(StrengthGap(season.Field, rating, level, winner, loser));
    });
  }
  fitted.Games = static_cast<int>(seed_gaps.size());
  fitted.Slope = FitLogisticSlope(seed_gaps);
  // A rating strength is rating / Scale, so a slope k fitted on raw rating gaps means Scale = 1 /
  // k; k = 0.1 gives Scale 10.
  if (fitted.ScaleFitted) fitted.Scale = 1 / FitLogisticSlope(rating_gaps);
  return fitted;
}

}  // namespace quintrel
