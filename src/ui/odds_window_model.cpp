// The odds window's game model: the model box and the line naming the model
// in force, the ratings file dialog, and the operations they call.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <iterator>

#include "ui/error_handler.h"
#include "ui/odds_labels.h"
#include "ui/odds_model_settings.h"
#include "ui/odds_source.h"
#include "ui/odds_window.h"
#include "ui/open_csv_dialog.h"

namespace quintrel {

namespace {

struct TModelChoice {
  TModelKind Kind;
  const char* Text;
};

// The model box's items, in order.
constexpr TModelChoice kModelChoices[] = {
    {TModelKind::Record, "The Run's model (rank, wins, losses)"},
    {TModelKind::Seed, "Seed model"},
    {TModelKind::Rating, "Rating model from a file..."},
};

}  // namespace

void TOddsWindow::BuildModelChoice() {
  model_choice_ = new QComboBox;
  model_choice_->setObjectName("OddsModelChoice");
  model_choice_->setToolTip("The game model the odds, the simulation and the best bracket follow");
  for (const TModelChoice& choice : kModelChoices) model_choice_->addItem(choice.Text);
  model_line_ = new QLabel;
  model_line_->setObjectName("OddsModelLabel");
  model_line_->setTextFormat(Qt::PlainText);
  model_line_->setWordWrap(true);
  // Only a choice of the user's: setting the box to the model in force is
  // not one.
  connect(model_choice_, &QComboBox::activated, this, &TOddsWindow::ChooseModel);
}

void TOddsWindow::ShowModelChoice() {
  const TGameModel& model = source_.Model();
  for (int i = 0; i < static_cast<int>(std::size(kModelChoices)); ++i) {
    if (kModelChoices[i].Kind == model.Kind) model_choice_->setCurrentIndex(i);
  }
  model_line_->setText(ModelText(model));
}

void TOddsWindow::ChooseModel(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kModelChoices))) return;
  const TModelKind kind = kModelChoices[index].Kind;
  if (kind != TModelKind::Rating) {
    TGameModel model;
    model.Kind = kind;
    RunHandler([this, &model] { SetModel(model); });
    ShowModelChoice();
    return;
  }
  const std::string& current = source_.Model().Ratings.File;
  const QString folder = current.empty()
                             ? QDir::currentPath()
                             : QFileInfo(QFile::decodeName(current.c_str())).absolutePath();
  QFileDialog* dialog =
      OpenCsvDialog(*this, "Ratings file of the rating model", folder, "OddsRatingsDialog",
                    [this](const QString& path) { UseRatingsFile(path); });
  // Accepted or not, the box ends on the model in force.
  connect(dialog, &QDialog::finished, this, [this] { ShowModelChoice(); });
}

void TOddsWindow::SetModel(const TGameModel& model) {
  if (Simulating()) return;
  const TOddsState& state = source_.SetModel(model);
  model_note_.clear();
  StoreOddsModel(model);
  ShowState(state);
}

void TOddsWindow::UseRatingsFile(const QString& path) { SetModel(RatingModelOfFile(path)); }

}  // namespace quintrel
