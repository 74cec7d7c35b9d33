// "Quintrel odds": the odds window. A table of every entrant of the field the
// next Run would play with its chances of reaching each table (sortable,
// sorted by the champion's chance at first), a chart of the leading champion
// chances, the game model the odds are of (the Run's, seed, or rating from a
// file; kept between starts), the games played so far ("Load results..."), a
// simulation of N tournaments with progress and Cancel, "Save as CSV..." and
// "Reload". It never touches the main window's
// tables or boxes and raises none of its events.
#pragma once

#include <QWidget>
#include <optional>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "odds/odds_simulation.h"

class QChart;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

namespace quintrel {

class TOddsConditionsBar;
class TBestBracketView;
class TOddsModel;
class TOddsSource;
struct TOddsState;
class TSimulationRun;

class TOddsWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultTournaments = 1000000;
  static constexpr int kMostTournaments = 2000000000;

  // A top-level window over `source`. With a parent it stays in front of it
  // and goes with it. `model_note` (why the model stored for this start is
  // not in force, RestoreOddsModel) stands in the status until the model is
  // chosen again.
  explicit TOddsWindow(TOddsSource& source, QWidget* parent = nullptr, QString model_note = {});
  ~TOddsWindow() override;

  // Shows the source's odds when they were recomputed since they were shown
  // (the file or tables changed), dropping simulated figures of the old field;
  // otherwise, or while a simulation runs, the window stays as it is.
  void Refresh();
  // "Reload": recomputes from the bracket file now.
  void Reload();
  // "Simulate": N tournaments of the field on show, N from the spin box, the
  // start state from the clock.
  void Simulate();
  // "Cancel": stops the running simulation; no figures from it are shown.
  void CancelSimulation();
  // "Save as CSV...": asks for a file (a window-modal dialog), then SaveCsvTo
  // runs guarded: an error is shown in the error box.
  void SaveCsv();
  // Writes OddsCsv of the exact odds on show. A failure raises the
  // input/output error and leaves any earlier file as it was.
  void SaveCsvTo(const QString& path);
  // "Save picture...": asks for a file (the picture dialog), then
  // SavePictureTo runs guarded: an error is shown in the error box.
  void SavePicture();
  // Saves the bracket picture of the field on show with each team's exact
  // chance to become champion. A failure raises the input/output error and
  // leaves any earlier file as it was.
  void SavePictureTo(const QString& path);

  // What-if conditions (odds_window_conditions.cpp): put in force at once,
  // the table, chart and box tooltips following; ignored while a simulation
  // runs. Conditions that cannot all hold raise TError::BadCondition and
  // change nothing. They never touch the bracket file, tables or boxes.
  void SetConditions(std::vector<TCondition> conditions);
  void AddCondition(const TCondition& condition);
  void RemoveCondition(int index);
  void ClearConditions();
  const std::vector<TCondition>& Conditions() const;
  // The games played so far (odds_window_results.cpp), listed in the
  // conditions bar; the table, chart, best bracket, simulation, box tooltips
  // and pictures are then after them. Ignored while a simulation runs.
  // "Load results...": asks for a file (a window-modal dialog), then
  // LoadResultsFrom runs guarded: an error is shown in the error box.
  void LoadResults();
  // Puts the results of the file at path in force in place of any before
  // (TOddsSource::LoadResults). A file with a mistake raises its TError,
  // naming the file and line, and changes nothing.
  void LoadResultsFrom(const QString& path);
  // "Clear results": the odds before any game was played, the conditions kept.
  void ClearResults();
  const std::vector<TCondition>& Results() const;
  // The game model (odds_window_model.cpp), chosen in the model box: puts
  // the model in force in the source, the table, chart, best bracket, box
  // tooltips and pictures following, and stores it for the next start;
  // ignored while a simulation runs. A model that fails on the field (a team
  // without a rating) raises its TError and changes nothing, the box staying
  // on the model in force.
  void SetModel(const TGameModel& model);
  // "Rating model from a file...": the rating model of the ratings file at
  // path, put in force by SetModel. Raises as reading the file or SetModel
  // does, changing nothing.
  void UseRatingsFile(const QString& path);

  // "Best bracket": opens (or brings to the front) the best bracket of the
  // odds on show; it follows them while open.
  void ShowBestBracket();
  TBestBracketView* BestBracketView() const { return best_view_; }

  bool Simulating() const;
  // The last simulation that completed on the field on show (the model's).
  const std::optional<TSimulatedOdds>& Simulated() const;
  const TOddsModel& Model() const { return *model_; }

 protected:
  // Closing the window cancels a running simulation.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  // Shows what the model holds: the chart, and the simulated columns only
  // when there are simulated figures. Runs on every change of the model.
  void ShowModel();
  void ShowState(const TOddsState& state);
  void SimulationProgressed(std::uint64_t done, std::uint64_t total);
  void SimulationFinished(const TSimulatedOdds& result);
  void SimulationFailed(const QString& message);
  void UpdateButtons();
  void BuildConditions();
  void ShowRowMenu(const QPoint& position);
  void BuildResults();
  void BuildModelChoice();
  // The model box's choice of item `index`: the Run's and seed at once,
  // rating after asking for its file (a window-modal dialog); errors are
  // shown in the error box.
  void ChooseModel(int index);
  // Puts the model box and line on the model in force.
  void ShowModelChoice();

  TOddsSource& source_;
  TOddsModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  TSimulationRun* run_ = nullptr;
  TConditionedField conditioned_;  // what Simulate plays: the field on show, conditions applied
  TGameModel shown_model_;         // the model the odds on show are of
  QString file_note_;              // where the field on show came from
  QString model_note_;             // why the stored model is not in force, until one is chosen
  int shown_computation_ = -1;     // the source's computation on show

  TOddsConditionsBar* conditions_ = nullptr;
  QComboBox* model_choice_ = nullptr;
  QLabel* model_line_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* reload_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* best_ = nullptr;
  TBestBracketView* best_view_ = nullptr;
  QPushButton* save_picture_ = nullptr;
  QPushButton* load_results_ = nullptr;
  QTableView* table_ = nullptr;
  QChart* chart_ = nullptr;
  QSpinBox* tournaments_ = nullptr;
  QPushButton* simulate_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quintrel
