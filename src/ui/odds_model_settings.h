// The odds' game model, kept between starts in the user's settings (QSettings
// of the application's organization and name): the model's name and, for the
// rating model, the ratings file it was read from.
#pragma once

#include <QString>

#include "model/game_model.h"

namespace quintrel {

class TOddsSource;

// Stores the model as the one the next start restores: its name and, for
// rating, the absolute path of its file (Ratings.File).
void StoreOddsModel(const TGameModel& model);

// Puts the stored model in force in the source (TOddsSource::SetModel); with
// none stored the source stays on the Run's record model. A stored rating
// model whose file cannot be read, or that fails on the field (a team
// without a rating), or a model name this program does not know, leaves the
// source on the record model and returns a note saying why; the note is
// empty when the stored model is in force. The stored choice stays as it
// was, so a file that comes back is used again on the next start.
QString RestoreOddsModel(TOddsSource& source);

// The rating model of the ratings file at path (ReadRatingFile, the scale
// kRatingScale). Raises ReadRatingFile's error.
TGameModel RatingModelOfFile(const QString& path);

}  // namespace quintrel
