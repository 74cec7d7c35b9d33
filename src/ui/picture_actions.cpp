// "Save picture..." of the main window: the bracket picture of what the
// window shows, offered in the background menu after "Odds...".
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "data/cp1252.h"
#include "model/game_model.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"
#include "ui/box_text.h"
#include "ui/error_handler.h"
#include "ui/form.h"
#include "ui/odds_source.h"
#include "ui/picture_dialog.h"

namespace quintrel {

void TForm1::InstallPicture() {
  // After the Run's own handler: from now on the window shows a Run.
  connect(Button2, &QPushButton::clicked, this, [this] {
    run_shown_ = true;
    run_seed_text_ = BytesOfText(Edit10->text());
  });
}

void TForm1::SavePicture() {
  RunHandler(
      [this] { AskPicturePath(*this, [this](const QString& path) { SavePictureTo(path); }); });
}

TPictureBracket TForm1::ShownBracket() {
  if (run_shown_) {
    TPictureBracket bracket = TablesBracket(CaptureTables());
    bracket.Footer = RunFooter(kBracketFileName, std::nullopt, Utf8OfBytes(run_seed_text_));
    return bracket;
  }
  const TOddsState& odds = odds_source_->Current();
  if (!odds.Ok) {
    // The field as loaded, without chances, and why there are none.
    TPictureBracket bracket = TablesBracket(CaptureTables());
    bracket.Footer = "The field of " + std::string(kBracketFileName) +
                     "; no chances: " + DrawableName(odds.Error);
    return bracket;
  }
  return OddsPicture(odds, kBracketFileName);
}

void TForm1::SavePictureTo(const QString& path) { SavePictureFile(ShownBracket(), path); }

}  // namespace quintrel
