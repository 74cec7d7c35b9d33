/*
 * Keeps the odds' game model in QSettings under two keys and puts it back at start-up.
 * StoreOddsModel writes the model's name and, for the rating model, the absolute ratings path,
 * removing the path for any other model. RestoreOddsModel reads both keys back, builds the model
 * and hands it to the source. Any failure is turned into a note, and the stored keys are left as
 * they were.
 */
#include "ui/odds_model_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <string>

#include "data/error.h"
#include "ui/odds_source.h"

namespace quintrel {

namespace {

constexpr char kModelKey[] = "odds/model";
constexpr char kRatingsKey[] = "odds/ratings";

}  // namespace

void StoreOddsModel(const TGameModel& model) {
  QSettings settings;
  settings.setValue(kModelKey, QString::fromLatin1(ModelName(model.Kind)));
  if (model.Kind == TModelKind::Rating) {
    // The path is stored absolute, so it does not depend on the working directory at the next
    // start.
    settings.setValue(kRatingsKey,
                      QFileInfo(QFile::decodeName(model.Ratings.File.c_str())).absoluteFilePath());
  } else {
    settings.remove(kRatingsKey);
  }
}

TGameModel RatingModelOfFile(const QString& path) {
  TGameModel model;
  model.Kind = TModelKind::Rating;
  // encodeName converts the path to the system's local 8-bit file-name encoding for
  // ReadRatingFile.
  model.Ratings = ReadRatingFile(QFile::encodeName(path).toStdString());
  return model;
}

QString RestoreOddsModel(TOddsSource& source) {
  const QSettings settings;
  const QString name = settings.value(kModelKey).toString();
  // Nothing stored: the note is empty and the source is untouched.
  if (name.isEmpty()) return {};
  const std::optional<TModelKind> kind = ModelOfName(name.toStdString());
  if (!kind) {
    return "The stored game model \"" + name +
           "\" is not known here; the odds are the Run's model's.";
  }
  // Reading the file and SetModel can both raise TError; either one becomes the returned note.
  try {
    if (*kind == TModelKind::Rating) {
      source.SetModel(RatingModelOfFile(settings.value(kRatingsKey).toString()));
    } else {
      TGameModel model;
      model.Kind = *kind;
      source.SetModel(std::move(model));
    }
  } catch (const TError& error) {
    return "The stored " + QString::fromLatin1(ModelName(*kind)) + " model could not be used (" +
           QString::fromStdString(error.Message()) + "); the odds are the Run's model's.";
  }
  return {};
}

}  // namespace quintrel
