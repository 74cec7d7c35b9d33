/*
 * A top-level window that computes and shows the bracket with the highest expected score for the
 * odds handed to SetOdds. SetOdds stores the field, the slot chances and the model kind, then
 * calls Recompute. Finishing an edit of the points box or toggling the rank bonus calls Recompute
 * again. Recompute first clears the bracket, the table and the save button, and enables saving
 * only after a bracket was built. SaveEntryTo therefore writes only the bracket on show, through
 * the file-replacement layer.
 */
#include "ui/best_bracket_view.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "data/error.h"
#include "data/regions.h"
#include "model/game_model.h"
#include "pool/entry_file.h"
#include "storage/safe_save.h"
#include "ui/box_text.h"
#include "ui/error_handler.h"
#include "ui/odds_labels.h"
#include "ui/open_csv_dialog.h"

namespace quintrel {

namespace {

constexpr char kDefaultEntryName[] = "entry.csv";
const QStringList kHeadings = {"Table", "Slot", "Region", "Team", "Rank", "Chance", "Points"};

// Each byte becomes the character with the same code, so a byte above 127 still shows as one
// character.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// 0.12345 shows as "12.35%".
QString Percent(double p) { return QString::number(p * 100.0, 'f', 2) + "%"; }

}  // namespace

TBestBracketView::TBestBracketView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("BestBracketWindow");
  setWindowTitle("Quintrel best bracket");
  resize(640, 720);
  // The box starts with the default scoring written out as text.
  points_ = new QLineEdit(QString::fromStdString(ScoringText(TScoring{})));
  points_->setObjectName("BestScoring");
  points_->setToolTip(
      "Points for a correct pick in Last 32, Last 16, Last 8, Final Four, "
      "Finalists and Champion");
  rank_bonus_ = new QCheckBox("Rank bonus");
  rank_bonus_->setObjectName("BestRankBonus");
  rank_bonus_->setToolTip("A correct pick also scores the picked team's rank");
  save_ = new QPushButton("Save entry...");
  save_->setObjectName("BestSaveEntry");
  model_line_ = new QLabel;
  model_line_->setObjectName("BestModel");
  model_line_->setTextFormat(Qt::PlainText);
  model_line_->setWordWrap(true);
  score_ = new QLabel;
  score_->setObjectName("BestScore");
  score_->setTextFormat(Qt::PlainText);
  score_->setWordWrap(true);
  model_ = new QStandardItemModel(0, static_cast<int>(kHeadings.size()), this);
  model_->setHorizontalHeaderLabels(kHeadings);
  picks_ = new QTableView;
  picks_->setObjectName("BestPicks");
  picks_->setModel(model_);
  picks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  picks_->verticalHeader()->setVisible(false);
  picks_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  // editingFinished fires on Return or when the box loses focus, so typing alone does not
  // recompute.
  connect(points_, &QLineEdit::editingFinished, this, [this] { Recompute(); });
  connect(rank_bonus_, &QCheckBox::toggled, this, [this] { Recompute(); });
  // Only saving goes through RunHandler, because Recompute catches its own parse error and shows
  // it in the score line.
  connect(save_, &QPushButton::clicked, this, [this] { RunHandler([this] { SaveEntry(); }); });

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel("Scoring:"));
  controls->addWidget(points_, 1);
  controls->addWidget(rank_bonus_);
  controls->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(model_line_);
  layout->addWidget(score_);
  layout->addWidget(picks_, 1);
}

void TBestBracketView::SetOdds(const TOddsField& field, const TOdds& odds,
                               const TGameModel& model) {
  field_ = field;
  chances_ = SlotChances(field, odds);
  model_kind_ = model.Kind;
  model_line_->setText(ModelText(model));
  have_odds_ = true;
  Recompute();
}

void TBestBracketView::Recompute() {
  // Clearing first means every early return leaves no bracket, no rows and a disabled save button,
  // so an out-of-date bracket cannot be saved.
  best_.reset();
  model_->setRowCount(0);
  save_->setEnabled(false);
  if (!have_odds_) {
    score_->setText("No odds.");
    return;
  }
  // On a parse error, scoring_.Points keeps its previous value, but best_ stays empty, so nothing
  // computed from it is shown or saved.
  try {
    scoring_.Points = ParsePoints(points_->text().toStdString());
  } catch (const TError& error) {
    score_->setText("Cannot score: " + QString::fromStdString(error.Message()));
    return;
  }
  scoring_.Bonus = rank_bonus_->isChecked() ? TBonus::Rank : TBonus::None;
  const TPickValues values = ExpectedPoints(field_, chances_, scoring_);
  best_ = BestBracket(field_, values);
  // The comparison figure uses the same per-pick values, so both numbers come from one scoring.
  const double lower = EntryValue(values, LowerRankBracket(field_));
  score_->setText("Expected score " + QString::number(best_->Value, 'g', 10) +
                  " (picking the lower rank in every game: " + QString::number(lower, 'g', 10) +
                  ").");
  // Each pick's origin indexes the chances and occupants at its level. The expected points are the
  // pick's points times its chance: 8 points at 25% shows 2.00.
  for (int pick = 0; pick < kPicks; ++pick) {
    const auto [level, slot] = PickSlotOf(pick);
    const int origin = best_->Entry.Origin[pick];
    const TOddsEntrant& entrant = field_.Entrants[PickedEntrant(field_, level, origin)];
    const double chance = chances_[level][origin];
    const double points = static_cast<double>(PickPoints(field_, scoring_, level, origin)) * chance;
    QList<QStandardItem*> row;
    for (const QString& text :
         {Latin1(TableName(kLevelTable[level])), QString::number(slot + 1),
          Latin1(RegionName(entrant.Region)), TextOfBytes(NameOf(entrant.Record)),
          QString::number(field_.Occupant[level][origin].Rank), Percent(chance),
          QString::number(points, 'f', 2)}) {
      // The model takes ownership of the items once the row is appended.
      row << new QStandardItem(text);
    }
    model_->appendRow(row);
  }
  save_->setEnabled(true);
}

void TBestBracketView::SaveEntry() {
  SaveCsvDialog(*this, "Save entry", kDefaultEntryName, "BestSaveDialog",
                [this](const QString& path) { SaveEntryTo(path); });
}

void TBestBracketView::SaveEntryTo(const QString& path) {
  // The save button is disabled without a bracket, but this public method can be called anyway.
  if (!best_) return;
  // encodeName turns the path into the file system's local 8-bit form.
  ReplaceFileContents(QFile::encodeName(path).toStdString(),
                      EntryCsv(field_, best_->Entry, chances_, scoring_, ModelName(model_kind_)));
  // The note is appended to the score line, and the next Recompute rewrites that line without it.
  score_->setText(score_->text() + " Saved to " + QDir::toNativeSeparators(path) + ".");
}

}  // namespace quintrel
