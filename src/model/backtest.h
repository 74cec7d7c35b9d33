// Which game model to trust: every model's chance for every real game of
// past tournaments, scored (log loss, Brier score, accuracy, calibration),
// and the real points of each model's best bracket beside picking the lower
// rank in every game.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/game_model.h"
#include "model/season_folder.h"
#include "pool/scoring.h"

namespace quintrel {

// One real game: the two contestants by origin, A from the upper half of the
// slot, and each model's chance that A beats B given both reached the game.
struct TBacktestGame {
  int Season = 0;  // index into the seasons
  int Level = 0;   // the table the winner reached: 1 Last32 .. 6 Champion
  int Slot = 0;    // 0-based
  int A = 0;
  int B = 0;
  bool AWon = false;
  std::vector<double> Chance;  // per model, in the order asked
};

// Sums over games, from which the figures follow.
struct TForecastScore {
  int Games = 0;
  double LogLoss = 0;  // sum of -ln(chance given to the winner)
  double Brier = 0;    // sum of (chance of A - [A won])^2
  double Correct = 0;  // games whose favourite won; a chance of 0.5 counts half

  double MeanLogLoss() const { return Games > 0 ? LogLoss / Games : 0; }
  double MeanBrier() const { return Games > 0 ? Brier / Games : 0; }
  double Accuracy() const { return Games > 0 ? Correct / Games : 0; }
};

// Games by the favourite's chance, in ten bins 0.50-0.55 ... 0.95-1.00.
inline constexpr int kCalibrationBins = 10;
struct TCalibrationBin {
  double Low = 0;
  double High = 0;
  int Games = 0;
  double ChanceSum = 0;  // of the favourite's chances
  double WonSum = 0;     // games the favourite won (a chance of 0.5: half)

  double MeanChance() const { return Games > 0 ? ChanceSum / Games : 0; }
  double ShareWon() const { return Games > 0 ? WonSum / Games : 0; }
};

struct TModelBacktest {
  TModelKind Model = TModelKind::Record;
  std::vector<TForecastScore> Seasons;  // per season
  std::vector<std::int64_t> Points;     // per season: its best bracket's real points
  TForecastScore Overall;
  std::array<TCalibrationBin, kCalibrationBins> Calibration;

  double MeanPoints() const;
};

struct TBacktest {
  std::vector<std::string> Seasons;  // the folders' names
  std::vector<TModelBacktest> Models;
  std::vector<std::int64_t> LowerRankPoints;  // per season
  std::vector<TBacktestGame> Games;           // season by season, in pick order

  double MeanLowerRankPoints() const;
};

// The models a season allows: record and seed always, rating with ratings.
std::vector<TModelKind> SeasonModels(const TSeasonFolder& season);

// Scores the models on every real game of the seasons. `model` gives the
// constants (Slope, Scale); its Kind and Ratings are not used: each season's
// ratings are its own. Every season must allow every model. The best bracket
// is the one `pick` picks under the scoring (BestBracket of the model's exact
// odds), scored against the real results as a pool would. Raises the models'
// errors (a record without a chance, a team without a rating).
TBacktest Backtest(std::span<const TSeasonFolder> seasons, std::span<const TModelKind> models,
                   const TScoring& scoring, const TGameModel& model = {});

// The constants of the pairwise models fitted by maximum likelihood on every
// real game of the seasons (FitLogisticSlope); Scale is fitted only when
// every season has ratings, and kept as given otherwise.
struct TFittedConstants {
  double Slope = kSeedSlope;
  double Scale = kRatingScale;
  bool ScaleFitted = false;
  int Games = 0;
};
TFittedConstants FitConstants(std::span<const TSeasonFolder> seasons);

}  // namespace quintrel
