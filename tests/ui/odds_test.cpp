// The odds beside the window: box tooltips against the core odds, the context
// menu and Ctrl+D opening one odds window, its sorting, CSV, simulation and
// Cancel, and a main window that is never reloaded or changed by any of it.
#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QBarSet>
#include <QChartView>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "odds/exact_odds.h"
#include "odds/next_run_field.h"
#include "odds/odds_csv.h"
#include "odds/odds_simulation.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "ui/control_map.h"
#include "ui/odds_model.h"
#include "ui/odds_window.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

// The sample field with Last32 slot 1 decided for its team and slot 2 for a
// record of its own.
std::string DecidedBracket() {
  return SampleBracket() + "Harbor City,1,30,2,\r\nWildcard Tech,9,24,9,\r\n";
}

struct TCoreOdds {
  TOddsField Field;
  TOdds Odds;
};

// The core's answer for the next Run, computed apart from the window.
TCoreOdds CoreOdds() {
  TNextRunField next = ReadNextRunField();
  TOdds odds = ExactOdds(next.Field);
  return {std::move(next.Field), std::move(odds)};
}

QString TooltipOf(QLineEdit* box) {
  const QPoint inside = box->rect().center();
  QHelpEvent event(QEvent::ToolTip, inside, box->mapToGlobal(inside));
  QApplication::sendEvent(box, &event);
  return box->toolTip();
}

constexpr const char* kLabels[kOddsTables] = {"Last 32",    "Last 16",   "Last 8",
                                              "Final Four", "Finalists", "Champion"};

// A tooltip's percentage as an interval of probabilities it may stand for.
bool PercentCovers(const QString& text, double p) {
  if (text == "0%") return p == 0.0;
  if (text == "100%") return p == 1.0;
  if (text == "<0.1%") return p > 0.0 && p < 0.0005;
  if (text == ">99.9%") return p < 1.0 && p >= 0.9995;
  if (!text.endsWith('%')) return false;
  bool ok = false;
  const double percent = text.chopped(1).toDouble(&ok);
  return ok && std::abs(percent - p * 100.0) <= 0.05 + 1e-9 && p > 0.0 && p < 1.0;
}

// Checks a tooltip: the name, then one line per table matching the core.
void ExpectEntrantTooltip(const QString& tip, const TCoreOdds& core, int entrant) {
  const QStringList lines = tip.split('\n');
  QCOMPARE(lines.size(), 1 + kOddsTables);
  const TOddsEntrant& e = core.Field.Entrants[static_cast<std::size_t>(entrant)];
  QVERIFY2(lines[0].startsWith(QString::fromLatin1(NameOf(e.Record))), qPrintable(tip));
  for (int t = 0; t < kOddsTables; ++t) {
    const QString prefix = QString(kLabels[t]) + " ";
    QVERIFY2(lines[1 + t].startsWith(prefix), qPrintable(lines[1 + t]));
    QVERIFY2(PercentCovers(lines[1 + t].mid(prefix.size()),
                           core.Odds.Reach[static_cast<std::size_t>(entrant)][t]),
             qPrintable(lines[1 + t] + " against " +
                        QString::number(core.Odds.Reach[static_cast<std::size_t>(entrant)][t])));
  }
}

QList<TOddsWindow*> OddsWindows() {
  QList<TOddsWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "OddsWindow") windows << qobject_cast<TOddsWindow*>(widget);
  }
  return windows;
}

template <typename T>
T* OddsControl(TOddsWindow& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no odds control %s", qPrintable(name));
  return control;
}

// Sends a right-click to a point of a widget; returns the menu that popped up.
QMenu* RightClick(QWidget* widget, QPoint at) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// The values of a column in the view's order, by the sort role.
QList<QVariant> ColumnInViewOrder(QTableView* view, int column) {
  QList<QVariant> values;
  const QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    values << model->index(row, column).data(TOddsModel::kSortRole);
  }
  return values;
}

bool Ordered(const QList<QVariant>& values, Qt::SortOrder order) {
  for (int i = 1; i < values.size(); ++i) {
    const int c = QVariant::compare(values[i - 1], values[i]) == QPartialOrdering::Less      ? -1
                  : QVariant::compare(values[i - 1], values[i]) == QPartialOrdering::Greater ? 1
                                                                                             : 0;
    if (order == Qt::AscendingOrder ? c > 0 : c < 0) return false;
  }
  return true;
}

void ClickHeader(QTableView* view, int column) {
  QHeaderView* header = view->horizontalHeader();
  const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

}  // namespace

class OddsTest : public TWindowTest {
  Q_OBJECT

 private:
  // Shows the main window on the decided field and opens the odds window.
  TOddsWindow* OpenOdds() {
    Form().ShowOdds();
    const QList<TOddsWindow*> windows = OddsWindows();
    if (windows.size() != 1) qFatal("%d odds windows", int(windows.size()));
    return windows[0];
  }

 private slots:

  void tooltipsTellTheCoreOddsAndDisturbNothing() {
    WriteFile("brackets.txt", DecidedBracket());
    QVERIFY(ShowAndActivate(Form()));
    const TCoreOdds core = CoreOdds();
    const TTablesSnapshot tables = CaptureTables();
    const auto boxes = AllBoxTexts(Form());

    for (const int k : {1, 2, 16, 17, 40, 64}) {
      ExpectEntrantTooltip(TooltipOf(Box(Form(), RowBoxes(k).Name)), core, k - 1);
    }
    // Decided result boxes show their holder: a team of the field, and a
    // record of its own (entrant 64), which reaches Last 32 for certain.
    QCOMPARE(Box(Form(), ResultBox(TTableId::Last32, 2))->text(), QString("Wildcard Tech"));
    ExpectEntrantTooltip(TooltipOf(Box(Form(), ResultBox(TTableId::Last32, 1))), core, 0);
    const QString wildcard = TooltipOf(Box(Form(), ResultBox(TTableId::Last32, 2)));
    ExpectEntrantTooltip(wildcard, core, 64);
    QVERIFY(wildcard.contains("\nLast 32 100%\n"));

    // An empty result box lists the likeliest holders of its slot, then how
    // many others can hold it and their chance together (62 can).
    QCOMPARE(TooltipOf(Box(Form(), ResultBox(TTableId::Champion, 1))).split('\n'),
             (QStringList{"Champion slot 1", "Coldwater 28.7%", "Harbor City 24.7%",
                          "Sunset Coast 13.5%", "Sandhill 11.0%", "Kestrel Valley 9.7%",
                          "57 others 12.5%"}));

    QVERIFY(CaptureTables() == tables);
    QCOMPARE(AllBoxTexts(Form()), boxes);
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // A file replaced as an editor saves it, rewritten in place, or gone: the
  // next tooltip follows, and without a file a Run's results become the next
  // Run's decided slots.
  void tooltipsFollowTheFileAndTheRuns() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    QLineEdit* first = Box(Form(), RowBoxes(1).Name);
    ExpectEntrantTooltip(TooltipOf(first), CoreOdds(), 0);
    const QStringList row_before = RowTexts(Form(), 1);

    std::string weaker = SampleBracket();
    weaker.replace(0, weaker.find('\r'), "Harbor City,16,3,25,");
    WriteFile("brackets.txt.new", weaker);
    QCOMPARE(std::rename("brackets.txt.new", "brackets.txt"), 0);
    const TCoreOdds replaced = CoreOdds();
    QVERIFY(replaced.Odds.Reach[0][0] < 0.5);
    ExpectEntrantTooltip(TooltipOf(first), replaced, 0);
    QCOMPARE(RowTexts(Form(), 1), row_before);  // the window still shows the old row

    WriteFile("brackets.txt", DecidedBracket());
    ExpectEntrantTooltip(TooltipOf(first), CoreOdds(), 0);
    QVERIFY(TooltipOf(first).contains("\nLast 32 100%\n"));

    // No file: the tables as they stand (the sample, from the activation).
    QCOMPARE(std::remove("brackets.txt"), 0);
    ExpectEntrantTooltip(TooltipOf(first), CoreOdds(), 0);
    QVERIFY(!TooltipOf(first).contains("\nLast 32 100%\n"));
    Form().Button2->click();
    QVERIFY(fixture_->Errors.Shown().empty());
    const TCoreOdds after_run = CoreOdds();
    QVERIFY(after_run.Field.IsDecided(1, 0));  // the Run's winners are now decided
    for (const int k : {1, 2, 33, 64}) {
      ExpectEntrantTooltip(TooltipOf(Box(Form(), RowBoxes(k).Name)), after_run, k - 1);
    }
    // The Run's winner in Last32 slot 1 holds it for certain.
    const QString winner = TooltipOf(Box(Form(), ResultBox(TTableId::Last32, 1)));
    QVERIFY(winner.startsWith(Box(Form(), ResultBox(TTableId::Last32, 1))->text() + " (decided"));
    QVERIFY(winner.contains("\nLast 32 100%\n"));
  }

  void aRecordWithoutAChanceSaysSoInTheTooltip() {
    // Wins and losses that saturate add up to -2: the game divides by zero.
    std::string bracket = SampleBracket();
    bracket.replace(0, bracket.find('\r'), "Nix,1,9999999999,9999999999,");
    WriteFile("brackets.txt", bracket);
    QVERIFY(ShowAndActivate(Form()));
    const QString tip = TooltipOf(Box(Form(), RowBoxes(5).Name));
    QVERIFY2(tip.startsWith("No odds: Teams slot 1 \"Nix\""), qPrintable(tip));
    QVERIFY(tip.endsWith("Floating point division by zero"));
    QVERIFY(fixture_->Errors.Shown().empty());  // no message box for a hover
  }

  void contextMenuAndShortcutOpenOneOddsWindow() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    QVERIFY(OddsWindows().empty());
    const auto boxes = AllBoxTexts(Form());

    // Only the background offers "Odds...": the edit boxes keep their own
    // menu, the Run button gets none.
    QMenu* edit_menu = RightClick(Box(Form(), kSeedBox), {5, 5});
    QVERIFY(edit_menu != nullptr);
    for (QAction* action : edit_menu->actions()) QVERIFY(action->text() != "Odds...");
    ClosePopups();
    QCOMPARE(RightClick(Form().Button2, {5, 5}), nullptr);

    QWidget* sheet = Form().TabSheet1;
    const QPoint empty(sheet->width() - 4, sheet->height() - 4);
    QCOMPARE(sheet->childAt(empty), nullptr);
    for (QWidget* background : {static_cast<QWidget*>(&Form()), sheet}) {
      const QPoint at = background == sheet ? empty : QPoint(Form().width() - 4, 4);
      QMenu* menu = RightClick(background, at);
      QVERIFY(menu != nullptr);
      QCOMPARE(menu->actions().first()->text(), QString("Odds..."));
      QCOMPARE(menu->actions().first()->shortcut(), QKeySequence("Ctrl+D"));
      menu->actions().first()->trigger();
      ClosePopups();
      QCOMPARE(OddsWindows().size(), 1);
    }
    TOddsWindow* odds = OddsWindows().first();
    QVERIFY(QTest::qWaitForWindowActive(odds));
    QCOMPARE(odds->windowTitle(), QString("Quintrel odds"));

    // Ctrl+D from the main window raises the same one, closed or not.
    for (int round = 0; round < 2; ++round) {
      if (round == 1) odds->close();
      Form().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Form()));
      QTest::keyClick(Box(Form(), kSeedBox), Qt::Key_D, Qt::ControlModifier);
      QCOMPARE(OddsWindows(), QList<TOddsWindow*>{odds});
      QVERIFY(odds->isVisible());
      QVERIFY(QTest::qWaitForWindowActive(odds));
    }
    QCOMPARE(Box(Form(), kSeedBox)->text(), QString("0"));  // no "d" typed
    QCOMPARE(AllBoxTexts(Form()), boxes);
  }

  void tableSortsByChampionFirstAndByAnyColumn() {
    WriteFile("brackets.txt", DecidedBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    auto* view = OddsControl<QTableView>(*odds, "OddsTable");
    QCOMPARE(view->model()->rowCount(), 65);
    const int champion = TOddsModel::ExactColumn(kOddsTables - 1);
    QVERIFY(Ordered(ColumnInViewOrder(view, champion), Qt::DescendingOrder));
    QVERIFY(ColumnInViewOrder(view, champion).first().toDouble() > 0.05);
    QCOMPARE(view->model()->headerData(champion, Qt::Horizontal).toString(), QString("Champion"));

    // Each column sorts by its values, and a second click turns the order.
    for (const int column : {int(TOddsModel::kRank), int(TOddsModel::kName),
                             TOddsModel::ExactColumn(0), TOddsModel::ExactColumn(3)}) {
      ClickHeader(view, column);
      const Qt::SortOrder first = view->horizontalHeader()->sortIndicatorOrder();
      QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), column);
      QVERIFY(Ordered(ColumnInViewOrder(view, column), first));
      ClickHeader(view, column);
      QVERIFY(view->horizontalHeader()->sortIndicatorOrder() != first);
      QVERIFY(
          Ordered(ColumnInViewOrder(view, column), view->horizontalHeader()->sortIndicatorOrder()));
    }
    // Names sort as text: "Harbor City" before "Wildcard Tech" ascending.
    ClickHeader(view, TOddsModel::kName);
    if (view->horizontalHeader()->sortIndicatorOrder() != Qt::AscendingOrder) {
      ClickHeader(view, TOddsModel::kName);
    }
    const QList<QVariant> names = ColumnInViewOrder(view, TOddsModel::kName);
    QVERIFY(names.indexOf(QVariant("Harbor City")) < names.indexOf(QVariant("Wildcard Tech")));
  }

  // The model keeps Qt's item-model contract through every change it goes
  // through: a field, simulated figures, a new field that drops them, none.
  void modelKeepsTheItemModelContract() {
    WriteFile("brackets.txt", DecidedBracket());
    const TCoreOdds core = CoreOdds();
    TSimulationRequest request;
    request.Tournaments = 2000;
    request.State = 7;
    request.Threads = 1;
    const TSimulatedOdds simulated = SimulateOdds(core.Field, request);

    TOddsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetOdds(core.Field, core.Odds);
    QCOMPARE(model.rowCount(), 65);
    model.SetSimulated(simulated);
    QVERIFY(model.HasSimulated());
    QCOMPARE(model.Chance(64, TOddsModel::SimulatedColumn(0)), simulated.Fraction(64, 0));
    model.SetOdds(core.Field, core.Odds);
    QVERIFY(!model.HasSimulated());
    QCOMPARE(model.Chance(64, TOddsModel::SimulatedColumn(0)), -1.0);
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
  }

  void chartShowsTheLeadingChampionChances() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    auto* chart = OddsControl<QChartView>(*odds, "OddsChart")->chart();
    QCOMPARE(chart->series().size(), 1);
    auto* series = qobject_cast<QHorizontalBarSeries*>(chart->series().first());
    QVERIFY(series != nullptr);
    QCOMPARE(series->count(), 1);
    std::vector<double> champions;
    for (const TReach& reach : CoreOdds().Odds.Reach) champions.push_back(reach[5] * 100.0);
    std::sort(champions.rbegin(), champions.rend());
    const QBarSet* exact = series->barSets().first();
    QCOMPARE(exact->count(), 12);
    for (int i = 0; i < 12; ++i)
      QCOMPARE(exact->at(11 - i), champions[static_cast<std::size_t>(i)]);
  }

  void csvSavedIsTheCoreCsv() {
    WriteFile("brackets.txt", DecidedBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    const auto save_as = [odds](const QString& name) {
      OddsControl<QPushButton>(*odds, "OddsSave")->click();
      QFileDialog* dialog = nullptr;
      QTRY_VERIFY((dialog = odds->findChild<QFileDialog*>("OddsSaveDialog")) != nullptr);
      dialog->selectFile(QDir::current().absoluteFilePath(name));
      static_cast<QDialog*>(dialog)->accept();  // as the dialog's Save button does
    };
    save_as("chances.csv");
    QVERIFY(fixture_->Errors.Shown().empty());
    const TCoreOdds core = CoreOdds();
    const std::string expected = OddsCsv(core.Field, core.Odds, "record");
    QCOMPARE(ReadFile("chances.csv"), expected);
    QVERIFY(expected.starts_with(std::string(kOddsCsvHeader) + "\nHarbor City,South,1,1,1,"));

    // A file that cannot be written is shown in the error box.
    FailingFileApi failing(FailingFileApi::Op::Create, 1, ENOSPC);
    TScopedFileApi installed(failing);
    QTRY_VERIFY(odds->findChild<QFileDialog*>("OddsSaveDialog") == nullptr);
    save_as("full.csv");
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Text, QString("Disk full."));
    QVERIFY(!QFile::exists("full.csv"));
  }

  void smallSimulationCompletesAndFillsTheTableAndChart() {
    WriteFile("brackets.txt", DecidedBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    auto* view = OddsControl<QTableView>(*odds, "OddsTable");
    auto* count = OddsControl<QSpinBox>(*odds, "OddsTournaments");
    // The table as the window shows it, sorted, through every change below.
    QAbstractItemModelTester tester(view->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(count->value(), 1000000);
    QVERIFY(view->isColumnHidden(TOddsModel::SimulatedColumn(0)));
    count->setValue(30000);
    OddsControl<QPushButton>(*odds, "OddsSimulate")->click();
    QVERIFY(odds->Simulating());
    QTRY_VERIFY_WITH_TIMEOUT(!odds->Simulating(), 20000);
    QVERIFY(odds->Simulated().has_value());
    QCOMPARE(OddsControl<QProgressBar>(*odds, "OddsProgress")->value(), 1000);

    // The same counts as the core gives for that N and start state.
    TSimulationRequest request;
    request.Tournaments = 30000;
    request.State = odds->Simulated()->State;
    request.Threads = 1;
    const TSimulatedOdds core = SimulateOdds(CoreOdds().Field, request);
    QVERIFY(core.Counts == odds->Simulated()->Counts);

    const QAbstractItemModel* model = view->model();
    for (int t = 0; t < kOddsTables; ++t)
      QVERIFY(!view->isColumnHidden(TOddsModel::SimulatedColumn(t)));
    for (int row = 0; row < model->rowCount(); ++row) {
      const int entrant = qobject_cast<const QSortFilterProxyModel*>(model)
                              ->mapToSource(model->index(row, 0))
                              .row();
      for (int t = 0; t < kOddsTables; ++t) {
        QCOMPARE(model->index(row, TOddsModel::SimulatedColumn(t))
                     .data(TOddsModel::kSortRole)
                     .toDouble(),
                 core.Fraction(static_cast<std::size_t>(entrant), t));
      }
    }
    auto* chart = OddsControl<QChartView>(*odds, "OddsChart")->chart();
    auto* bars = qobject_cast<QHorizontalBarSeries*>(chart->series().first());
    QCOMPARE(bars->count(), 2);
    // The top bars: the leader's exact chance and its simulated fraction.
    const TOdds exact = CoreOdds().Odds;
    const auto leader = static_cast<std::size_t>(
        std::max_element(exact.Reach.begin(), exact.Reach.end(),
                         [](const TReach& a, const TReach& b) { return a[5] < b[5]; }) -
        exact.Reach.begin());
    QCOMPARE(bars->barSets()[0]->at(11), exact.Reach[leader][5] * 100.0);
    QCOMPARE(bars->barSets()[1]->at(11), core.Fraction(leader, 5) * 100.0);

    // Reopened on the same file the figures stay; once the file changed they
    // go with the old field.
    odds->close();
    Form().ShowOdds();
    QVERIFY(odds->Simulated().has_value());
    QVERIFY(!view->isColumnHidden(TOddsModel::SimulatedColumn(0)));
    odds->close();
    WriteFile("brackets.txt", SampleBracket());
    Form().ShowOdds();
    QVERIFY(!odds->Simulated().has_value());
    QVERIFY(view->isColumnHidden(TOddsModel::SimulatedColumn(0)));
    QCOMPARE(view->model()->rowCount(), 64);
    QCOMPARE(qobject_cast<QHorizontalBarSeries*>(chart->series().first())->count(), 1);
  }

  void cancelAndClosingStopALargeSimulationPromptly() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    auto* count = OddsControl<QSpinBox>(*odds, "OddsTournaments");
    count->setValue(TOddsWindow::kMostTournaments);
    QCOMPARE(count->value(), TOddsWindow::kMostTournaments);
    auto* simulate = OddsControl<QPushButton>(*odds, "OddsSimulate");
    auto* cancel = OddsControl<QPushButton>(*odds, "OddsCancel");
    auto* status = OddsControl<QLabel>(*odds, "OddsStatus");

    // A run of two billion would take minutes; each stop must end it within
    // the wait below, the window answering all along.
    for (const bool by_closing : {false, true}) {
      simulate->click();
      QVERIFY(odds->Simulating());
      QVERIFY(!simulate->isEnabled());
      QTRY_VERIFY(status->text().startsWith("Simulating: "));
      if (by_closing) {
        odds->close();
      } else {
        cancel->click();
      }
      QTRY_VERIFY_WITH_TIMEOUT(!odds->Simulating(), 5000);
      QVERIFY(status->text().startsWith("Simulation cancelled after "));
      QVERIFY(!odds->Simulated().has_value());
      QVERIFY(simulate->isEnabled());
      if (by_closing) QVERIFY(!odds->isVisible());
    }
  }

  // Opening, using and closing the odds window never raises the main
  // window's activation again: the main window never rereads the bracket, so
  // typed text stays.
  void oddsWindowNeverReactivatesTheMainWindow() {
    TCountingFileApi files;
    TScopedFileApi installed(files);
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    QCOMPARE(files.Opens("brackets.txt"), 1);
    MarkRowBoxes(Form(), "typed");
    WriteFile("brackets.txt", DecidedBracket());

    for (int round = 0; round < 3; ++round) {
      Form().ShowOdds();
      TOddsWindow* odds = OddsWindows().first();
      QVERIFY(QTest::qWaitForWindowActive(odds));
      OddsControl<QPushButton>(*odds, "OddsReload")->click();
      odds->close();
      Form().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Form()));
    }
    QTest::qWait(20);
    QVERIFY(Form().Activated());
    // The activation, the odds window's first opening, then each Reload;
    // reopening finds the file unchanged.
    QCOMPARE(files.Opens("brackets.txt"), 1 + 1 + 3);
    QCOMPARE(RowTexts(Form(), 1), QStringList({"typed", "typed", "typed", "typed"}));
    QCOMPARE(Box(Form(), ResultBox(TTableId::Last32, 2))->text(), QString());
  }
};

QUINTREL_UI_TEST_MAIN(OddsTest)
#include "odds_test.moc"
