/*
 * The odds window shows the source's exact odds in a sortable table beside a champion chart, and
 * runs a simulation of the same field through TSimulationRun. ShowState pushes a state into the
 * table model, status line, conditions bar and best-bracket view, and records which computation
 * and model it showed. Refresh shows the source again only when it has computed since then. While
 * a simulation runs, Refresh and Reload do nothing, so the conditioned field and model being
 * simulated stay the ones on screen. The run's Progressed, Finished and Failed signals then drive
 * the progress bar, the status and UpdateButtons.
 */
#include "ui/odds_window.h"

#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "data/error.h"
#include "model/game_model.h"
#include "odds/odds_csv.h"
#include "storage/safe_save.h"
#include "ui/best_bracket_view.h"
#include "ui/box_text.h"
#include "ui/error_handler.h"
#include "ui/odds_chart.h"
#include "ui/odds_conditions_bar.h"
#include "ui/odds_model.h"
#include "ui/odds_simulation_run.h"
#include "ui/odds_source.h"
#include "ui/open_csv_dialog.h"
#include "ui/picture_dialog.h"

namespace quintrel {

namespace {

// The progress bar runs from 0 to 1000, a step per tenth of a percent.
constexpr int kProgressSteps = 1000;
constexpr char kDefaultCsvName[] = "odds.csv";

// Formats the count with the system locale's group separators.
QString Count(std::uint64_t n) { return QLocale::system().toString(static_cast<qulonglong>(n)); }

}  // namespace

TOddsWindow::TOddsWindow(TOddsSource& source, QWidget* parent, QString model_note)
    : QWidget(parent, Qt::Window), source_(source), model_note_(std::move(model_note)) {
  setObjectName("OddsWindow");
  setWindowTitle("Quintrel odds");
  resize(1240, 640);
  // BuildControls hands model_ to the proxy, so it must exist first.
  model_ = new TOddsModel(this);
  run_ = new TSimulationRun(this);
  BuildControls();
  connect(run_, &TSimulationRun::Progressed, this, &TOddsWindow::SimulationProgressed);
  connect(run_, &TSimulationRun::Finished, this, &TOddsWindow::SimulationFinished);
  connect(run_, &TSimulationRun::Failed, this, &TOddsWindow::SimulationFailed);
  // Both a reset and a change of data redraw the chart and show or hide the simulated columns.
  connect(model_, &QAbstractItemModel::modelReset, this, &TOddsWindow::ShowModel);
  connect(model_, &QAbstractItemModel::dataChanged, this, &TOddsWindow::ShowModel);
  // The first state is shown at once; Current may read the bracket file here.
  ShowState(source_.Current());
}

TOddsWindow::~TOddsWindow() = default;

const std::optional<TSimulatedOdds>& TOddsWindow::Simulated() const { return model_->Simulated(); }

void TOddsWindow::ShowModel() {
  // The simulated columns stay hidden until the model holds a simulation.
  ShowChampionChart(*chart_, *model_);
  for (int t = 0; t < kOddsTables; ++t)
    table_->setColumnHidden(TOddsModel::SimulatedColumn(t), !model_->HasSimulated());
}

void TOddsWindow::BuildControls() {
  status_ = new QLabel;
  status_->setObjectName("OddsStatus");
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  reload_ = new QPushButton("Reload");
  reload_->setObjectName("OddsReload");
  reload_->setToolTip("Compute the odds again from brackets.txt");
  save_ = new QPushButton("Save as CSV...");
  save_->setObjectName("OddsSave");
  // Actions that can throw go through RunHandler; Cancel only asks the run to stop.
  connect(reload_, &QPushButton::clicked, this, [this] { RunHandler([this] { Reload(); }); });
  connect(save_, &QPushButton::clicked, this, [this] { RunHandler([this] { SaveCsv(); }); });
  best_ = new QPushButton("Best bracket");
  best_->setObjectName("OddsBestBracket");
  best_->setToolTip("The bracket with the highest expected score, to enter in a pool");
  connect(best_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { ShowBestBracket(); }); });
  save_picture_ = new QPushButton("Save picture...");
  save_picture_->setObjectName("OddsSavePicture");
  connect(save_picture_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { SavePicture(); }); });

  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(TOddsModel::kSortRole);
  table_ = new QTableView;
  table_->setObjectName("OddsTable");
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  // The initial sort is by the last table's exact column, descending, so the likeliest champion
  // comes first.
  table_->sortByColumn(TOddsModel::ExactColumn(kOddsTables - 1), Qt::DescendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(false);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // The chance columns share one width, enough for "100.00%" and the
  // "simulated" heading, so the sixteen columns fit beside the chart.
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // One width for every chance column: the wider of "Champion" in the header font and "100.00%" in
  // the table font, plus the sort mark and two header margins.
  const int chance_width = std::max(header->fontMetrics().horizontalAdvance("Champion"),
                                    table_->fontMetrics().horizontalAdvance("100.00%")) +
                           header->style()->pixelMetric(QStyle::PM_HeaderMarkSize) +
                           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
  // Only the chance columns get the fixed width; the columns before them keep sizing to their
  // contents.
  for (int column = TOddsModel::kFirstChance; column < TOddsModel::kColumnCount; ++column) {
    header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->resizeSection(column, chance_width);
  }

  chart_ = new QChart;
  chart_->setAnimationOptions(QChart::NoAnimation);
  auto* chart_view = new QChartView(chart_);
  chart_view->setObjectName("OddsChart");
  chart_view->setRenderHint(QPainter::Antialiasing);
  chart_view->setMinimumWidth(280);

  tournaments_ = new QSpinBox;
  tournaments_->setObjectName("OddsTournaments");
  // The spin box holds an int, so its range is 1 to kMostTournaments.
  tournaments_->setRange(1, kMostTournaments);
  tournaments_->setValue(kDefaultTournaments);
  tournaments_->setSingleStep(100000);
  tournaments_->setGroupSeparatorShown(true);
  tournaments_->setToolTip("How many tournaments to simulate");
  simulate_ = new QPushButton("Simulate");
  simulate_->setObjectName("OddsSimulate");
  simulate_->setToolTip("Play the tournaments as Run plays them and count who gets where");
  progress_ = new QProgressBar;
  progress_->setObjectName("OddsProgress");
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  cancel_ = new QPushButton("Cancel");
  cancel_->setObjectName("OddsCancel");
  connect(simulate_, &QPushButton::clicked, this, [this] { RunHandler([this] { Simulate(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { CancelSimulation(); });

  auto* top = new QHBoxLayout;
  top->addWidget(status_, 1);
  top->addWidget(reload_);
  top->addWidget(save_);
  top->addWidget(best_);
  top->addWidget(save_picture_);
  // BuildResults creates load_results_, so it runs before that button is added.
  BuildResults();
  top->addWidget(load_results_);
  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(table_);
  splitter->addWidget(chart_view);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Tournaments:"));
  bottom->addWidget(tournaments_);
  bottom->addWidget(simulate_);
  bottom->addWidget(progress_, 1);
  bottom->addWidget(cancel_);
  // BuildConditions creates conditions_, which the main layout adds below.
  BuildConditions();
  auto* model_row = new QHBoxLayout;
  model_row->addWidget(new QLabel("Game model:"));
  // BuildModelChoice creates model_choice_ and model_line_ before they are added to the row.
  BuildModelChoice();
  model_row->addWidget(model_choice_);
  model_row->addWidget(model_line_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(model_row);
  layout->addWidget(conditions_);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);
}

void TOddsWindow::ShowState(const TOddsState& state) {
  // Refresh compares this count with the source's to tell whether there is something new to show.
  shown_computation_ = source_.Computations();
  // The simulation and the CSV use this shown model, not the source's current one.
  shown_model_ = state.Model;
  progress_->setValue(0);
  ShowModelChoice();
  const QString model_note = model_note_.isEmpty() ? QString() : " " + model_note_;
  if (!state.Ok) {
    // On error, conditioned_ and the best-bracket view keep what they last had.
    model_->Clear();
    file_note_.clear();
    status_->setText("No odds: " + TextOfBytes(state.Error) + model_note);
  } else {
    model_->SetOdds(state.Field, state.Odds);
    conditioned_ = state.Conditioned;
    file_note_ = state.FileOpened
                     ? QString("the field of brackets.txt")
                     : QString("brackets.txt could not be opened: the tables as they stand");
    if (!state.Results.empty()) file_note_ += " " + QString::fromStdString(ResultsNote(state));
    if (!state.Conditions.empty()) file_note_ += " under the conditions above";
    status_->setText("Exact odds of " + Count(state.Field.Entrants.size()) + " entrants, " +
                     file_note_ + "." +
                     (state.ConditionsDropped.empty()
                          ? QString()
                          : " Conditions dropped: " + TextOfBytes(state.ConditionsDropped) + ".") +
                     model_note);
    // The locks are decided slots of the conditioned field, so the bracket
    // picks them as the tool's `pick --lock` does.
    if (best_view_ != nullptr) best_view_->SetOdds(conditioned_.Field, state.Odds, state.Model);
  }
  // On error, the bar gets the field but no results and no conditions.
  const std::vector<TCondition> none;
  conditions_->Show(state.Field, state.Ok ? state.Results : none,
                    QString::fromStdString(ResultsNote(state)), state.Ok ? state.Conditions : none,
                    state.ConditionChance);
  UpdateButtons();
}

void TOddsWindow::Refresh() {
  // While simulating, the shown state stays, so the result lands beside the odds it was started
  // from.
  if (Simulating()) return;
  const TOddsState& state = source_.Current();
  if (source_.Computations() != shown_computation_) ShowState(state);
}

void TOddsWindow::Reload() {
  if (!Simulating()) ShowState(source_.Reload());
}

bool TOddsWindow::Simulating() const { return run_->Running(); }

void TOddsWindow::Simulate() {
  // With no rows there are no odds, so nothing is simulated.
  if (Simulating() || model_->rowCount() == 0) return;
  // The start state is the clock's, as the command-line tool's default; the
  // window's own random source is left alone.
  const std::uint32_t state = QRandomGenerator::global()->generate();
  // The run gets its own copy of the conditioned field and model last shown, so later changes here
  // do not reach the worker.
  run_->Start(conditioned_, shown_model_, static_cast<std::uint64_t>(tournaments_->value()), state);
  status_->setText("Simulating " + Count(run_->Total()) + " tournaments...");
  progress_->setValue(0);
  UpdateButtons();
}

void TOddsWindow::CancelSimulation() { run_->Cancel(); }

void TOddsWindow::SimulationProgressed(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return;
  // The product is taken in 64 bits: 250,000 of 1,000,000 gives 250,000 × 1000 / 1,000,000 = 250
  // steps.
  progress_->setValue(static_cast<int>(done * kProgressSteps / total));
  const double seconds = run_->Elapsed();
  QString text = "Simulating: " + Count(done) + " of " + Count(total) + " tournaments";
  // Rate and time left appear only once some tournaments are done. For example, 2,000,000 done in
  // 0.5 s gives 4.0 million a second, and with 8,000,000 in all, the 6,000,000 left take 1.5 s.
  if (done > 0 && seconds > 0.0) {
    const double rate = static_cast<double>(done) / seconds;
    text += ", " + QString::number(rate / 1e6, 'f', 1) + " million a second, " +
            QString::number(static_cast<double>(total - done) / rate, 'f', 1) + " s left";
  }
  status_->setText(text);
}

void TOddsWindow::SimulationFinished(const TSimulatedOdds& result) {
  // A cancelled result is not put in the table. The count shown is the last progress the worker
  // stored.
  if (result.Cancelled) {
    status_->setText("Simulation cancelled after " + Count(run_->Done()) + " of " +
                     Count(result.Tournaments) + " tournaments; exact odds of " + file_note_ + ".");
    progress_->setValue(0);
  } else {
    model_->SetSimulated(result);
    progress_->setValue(kProgressSteps);
    // The counted number is shown only when it differs from the tournaments played.
    const QString counted =
        result.Counted == result.Tournaments
            ? QString()
            : " (" + Count(result.Counted) + " counted, in which the outs held)";
    status_->setText("Simulated " + Count(result.Tournaments) + " tournaments" + counted +
                     " from state " + QString::number(result.State) + " in " +
                     QString::number(run_->Elapsed(), 'f', 2) + " s, beside the exact odds of " +
                     file_note_ + ".");
  }
  UpdateButtons();
}

void TOddsWindow::SimulationFailed(const QString& message) {
  status_->setText("Cannot simulate: " + message);
  progress_->setValue(0);
  UpdateButtons();
}

void TOddsWindow::UpdateButtons() {
  // The controls that would change what is being simulated are locked while a run is going.
  // Saving, the best bracket and the picture depend only on having odds.
  const bool running = Simulating();
  const bool have_odds = model_->rowCount() > 0;
  reload_->setEnabled(!running);
  simulate_->setEnabled(!running && have_odds);
  tournaments_->setEnabled(!running);
  save_->setEnabled(have_odds);
  best_->setEnabled(have_odds);
  save_picture_->setEnabled(have_odds);
  load_results_->setEnabled(!running && have_odds);
  model_choice_->setEnabled(!running);
  cancel_->setEnabled(running);
}

void TOddsWindow::SaveCsv() {
  SaveCsvDialog(*this, "Save odds as CSV", kDefaultCsvName, "OddsSaveDialog",
                [this](const QString& path) { SaveCsvTo(path); });
}

void TOddsWindow::SaveCsvTo(const QString& path) {
  // The CSV is written from the table model's field and odds, which is what the window shows,
  // under the shown model's name.
  ReplaceFileContents(QFile::encodeName(path).toStdString(),
                      OddsCsv(model_->Field(), model_->Odds(), ModelName(shown_model_.Kind)));
  status_->setText("Saved the exact odds of " + file_note_ + " to " +
                   QDir::toNativeSeparators(path) + ".");
}

void TOddsWindow::ShowBestBracket() {
  if (model_->rowCount() == 0) return;
  // The view is created on first use and given the conditioned field; after that, ShowState keeps
  // it up to date.
  if (best_view_ == nullptr) {
    best_view_ = new TBestBracketView(this);
    best_view_->SetOdds(conditioned_.Field, model_->Odds(), shown_model_);
  }
  best_view_->show();
  best_view_->raise();
  best_view_->activateWindow();
}

void TOddsWindow::SavePicture() {
  AskPicturePath(*this, [this](const QString& path) { SavePictureTo(path); });
}

void TOddsWindow::SavePictureTo(const QString& path) {
  // The picture is of the source's odds, which the window shows first if
  // the field changed since they were shown.
  Refresh();
  const TOddsState& state = source_.Current();
  // The error is raised as a TError for RunHandler to report.
  if (!state.Ok) {
    throw TError::InputOutputWithMessage(kErrPictureNotDrawn, "No odds to draw: " + state.Error);
  }
  SavePictureFile(OddsPicture(state, source_.Path()), path);
  status_->setText("Saved the picture to " + QDir::toNativeSeparators(path) + ".");
}

void TOddsWindow::closeEvent(QCloseEvent* event) {
  // Closing asks any running simulation to stop; with none running, Cancel does nothing.
  run_->Cancel();
  QWidget::closeEvent(event);
}

}  // namespace quintrel
