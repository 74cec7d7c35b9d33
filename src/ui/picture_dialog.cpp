/*
 * Asks for a picture file and saves the bracket picture to it. AskPicturePath offers SVG, PDF and
 * PNG and keeps the default extension matched to the chosen type. SavePictureFile writes the
 * bracket on the locale's paper size. OddsPicture turns an odds state into a bracket, with results
 * applied and a footer.
 */
#include "ui/picture_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "picture/render/picture_file.h"
#include "ui/error_handler.h"
#include "ui/odds_source.h"

namespace quintrel {

namespace {

struct TPictureType {
  const char* Filter;
  const char* Suffix;
};

// The first entry is the default: its filter is listed first, and its suffix matches the preset
// "bracket.svg".
constexpr TPictureType kPictureTypes[] = {
    {"SVG picture (*.svg)", "svg"}, {"PDF document (*.pdf)", "pdf"}, {"PNG image (*.png)", "png"}};

}  // namespace

TPaper LocalePaper() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? TPaper::Letter
                                                                            : TPaper::A4;
}

void AskPicturePath(QWidget& parent, std::function<void(const QString&)> chosen) {
  QStringList filters;
  for (const TPictureType& type : kPictureTypes) filters << type.Filter;
  auto* dialog = new QFileDialog(&parent, "Save picture", QDir::currentPath(), filters.join(";;"));
  dialog->setObjectName("PictureSaveDialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix(kPictureTypes[0].Suffix);
  dialog->selectFile("bracket.svg");
  // The filter text is compared exactly with the table entries. Choosing "PDF document (*.pdf)"
  // and typing "bracket" therefore gives "bracket.pdf".
  QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
    for (const TPictureType& type : kPictureTypes) {
      if (filter == type.Filter) dialog->setDefaultSuffix(type.Suffix);
    }
  });
  QObject::connect(dialog, &QFileDialog::fileSelected, &parent,
                   [chosen = std::move(chosen)](const QString& path) {
                     RunHandler([&chosen, &path] { chosen(path); });
                   });
  dialog->open();
}

void SavePictureFile(const TPictureBracket& bracket, const QString& path) {
  // The path is converted to the file system's local encoding before it is passed to SavePicture
  // as a std::string.
  SavePicture(bracket, QFile::encodeName(path).toStdString(), {.Paper = LocalePaper()});
}

TPictureBracket OddsPicture(const TOddsState& state, std::string_view path) {
  // The results are applied as conditions to the field, so the games already played appear
  // decided. state.Odds provides each team's champion chance.
  TPictureBracket bracket =
      FieldBracket(ApplyConditions(state.Field, state.Results).Field, state.Odds);
  bracket.Footer = FieldFooter(path, ModelLabel(state.Model), ResultsNote(state));
  return bracket;
}

}  // namespace quintrel
