/*
 * Binds the backtest subcommand's arguments to members in Define, then Execute reads each season
 * folder and either writes the fitted constants or scores the chosen models. After scoring, it
 * writes the figures in the chosen format and, if a picture file was named, saves the calibration
 * plot. The figures are written before the picture is attempted, so a picture that fails still
 * leaves them on out. A TError while reading folders or choosing models becomes one reported line
 * and a status, with nothing written.
 */
#include "backtest_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "backtest_formats.h"
#include "bracket_command.h"
#include "data/error.h"
#include "option_values.h"
#include "picture/render/picture_file.h"
#include "shown_text.h"
#include "storage/csv_file.h"

namespace quintrel::sim_tool {

namespace {

// The subcommand name used for message prefixes and work-error reports.
constexpr char kName[] = "backtest";

// The models asked for, or every one that all the seasons allow. A model
// that a season does not allow raises an input error naming the folder.
std::vector<TModelKind> ChosenModels(const std::vector<std::string>& names,
                                     const std::vector<std::string>& folders,
                                     const std::vector<TSeasonFolder>& seasons) {
  std::vector<TModelKind> models;
  // With no --model, each model of kAllModels is kept, in that order, only when every season's
  // SeasonModels lists it.
  if (names.empty()) {
    for (const TModelKind kind : kAllModels) {
      if (std::all_of(seasons.begin(), seasons.end(), [kind](const TSeasonFolder& season) {
            const std::vector<TModelKind> allowed = SeasonModels(season);
            return std::find(allowed.begin(), allowed.end(), kind) != allowed.end();
          })) {
        models.push_back(kind);
      }
    }
    return models;
  }
  for (const std::string& name : names) {
    const TModelKind kind = *ModelOfName(name);  // checked by the parser
    // Repeated names are skipped, so each model is scored once in order of first mention; for
    // example, --model seed --model record --model seed gives seed, record.
    if (std::find(models.begin(), models.end(), kind) != models.end()) continue;
    // folders and seasons are parallel (Execute reads one season per folder, in order), so
    // folders[s] names the folder whose season lacks the model.
    for (std::size_t s = 0; s < seasons.size(); ++s) {
      const std::vector<TModelKind> allowed = SeasonModels(seasons[s]);
      if (std::find(allowed.begin(), allowed.end(), kind) == allowed.end()) {
        throw CsvLineError(folders[s], 0,
                           "has neither games.csv nor ratings.csv for the " + name + " model");
      }
    }
    models.push_back(kind);
  }
  return models;
}

}  // namespace

void TBacktestCommand::Define(CLI::App& command) {
  command_ = &command;
  command_
      ->add_option("SEASON_DIR", folders_,
                   "Season folders, each with brackets.txt (rank = seed), results.csv (the 63 "
                   "real winners as an entry) and, optionally, games.csv (rated as `ratings` "
                   "rates it) or ratings.csv")
      ->required();
  // The --model values are limited to exactly these names, which lets ChosenModels dereference
  // ModelOfName without a check.
  std::vector<std::string> names;
  for (const TModelKind kind : kAllModels) names.emplace_back(ModelName(kind));
  command_
      ->add_option("--model", models_,
                   "A model to score: record (the Run's), seed or rating; repeat for several "
                   "(default: every one all the folders allow)")
      ->type_name("M")
      ->check(CLI::IsMember(names));
  AddScoringOptions(*command_, scoring_);
  const std::vector<std::string> formats = FormatList(BacktestFormats());
  command_->add_option("--format", format_, "Output format: " + JoinedNames(formats, " or "))
      ->type_name(JoinedNames(formats, "|"))
      ->capture_default_str()
      ->check(FormatCheck(formats));
  // The option is kept so --fit can exclude it, because fitted constants and a picture cannot be
  // asked for together.
  CLI::Option* picture =
      command_
          ->add_option("--picture", picture_,
                       "Also draws the calibration plot (each model's favourites' chance against "
                       "the share they won, bin by bin, beside the diagonal) to this file: .svg, "
                       ".pdf or .png")
          ->type_name("FILE")
          ->check(PictureNameCheck());
  command_
      ->add_flag("--fit", fit_,
                 "Prints the seed and rating models' constants fitted by maximum likelihood "
                 "on the folders' real games instead")
      ->excludes(picture);
}

int TBacktestCommand::Execute(std::ostream& out, std::ostream& err) {
  const std::string prefix = MessagePrefix(kName);
  TBacktestOutcome outcome;
  outcome.Scoring = scoring_.Scoring();  // checked
  try {
    // Folders are read in command-line order, keeping outcome.Seasons[s] aligned with folders_[s]
    // for ChosenModels' error messages.
    for (const std::string& folder : folders_) outcome.Seasons.push_back(ReadSeasonFolder(folder));
    // --fit writes only the constants, so format, models and picture play no part.
    if (fit_) {
      WriteFittedConstants(out, FitConstants(outcome.Seasons),
                           static_cast<int>(outcome.Seasons.size()));
      return kExitOk;
    }
    const std::vector<TModelKind> models = ChosenModels(models_, folders_, outcome.Seasons);
    outcome.Backtest = Backtest(outcome.Seasons, models, outcome.Scoring);
  } catch (const TError& error) {
    return ReportWorkError(err, kName, error);
  }
  // format_ was limited to the BacktestFormats names by FormatCheck in Define, so FindFormat is
  // expected to find it.
  FindFormat(BacktestFormats(), format_)->Write(out, outcome);
  if (picture_.empty()) return kExitOk;
  try {
    const TCalibrationPlot plot = CalibrationPlotOf(outcome.Backtest);
    SavePictureLayout(
        [&plot](const TTextMeasure& measure) { return LayoutCalibrationPlot(plot, measure); },
        picture_, kDefaultPngWidth);
  } catch (const TError& error) {
    // Only input/output failures of drawing or saving are reported, naming the escaped file; any
    // other error is rethrown.
    if (error.Kind() != TErrorKind::InputOutput) throw;
    return ReportWorkError(err, kName, error, EscapedText(picture_));
  }
  return kExitOk;
}

}  // namespace quintrel::sim_tool
