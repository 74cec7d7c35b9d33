// What-if conditions in the odds window: added by right-clicking a row,
// listed above the table with a close button each and "Clear all", the
// table, chart and box tooltips following at once, Simulate and Save as CSV
// using them, and the bracket file, tables and boxes never changed.
#include <QBarSet>
#include <QChartView>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "odds/next_run_field.h"
#include "odds/odds_csv.h"
#include "odds/whatif_odds.h"
#include "sim/tournament.h"
#include "test_support.h"
#include "ui/control_map.h"
#include "ui/odds_labels.h"
#include "ui/odds_model.h"
#include "ui/odds_window.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

// Zero-based entrant indexes, used both as source-model rows and as indexes into Reach; the main
// window's rows for them are these plus one.
constexpr int kHarborCity = 0;  // entrants of the sample field
constexpr int kColdwater = 16;
constexpr int kFairhaven = 17;

// Expected figures come straight from the core on the field read for the next run, so every window
// figure below is checked against an independent computation.
TWhatIfOdds CoreWhatIf(const std::vector<TCondition>& conditions) {
  return WhatIfOdds(ReadNextRunField().Field, conditions);
}

// qFatal ends the whole test run when the named child is missing, so callers can dereference the
// result without checking.
template <typename T>
T* OddsControl(TOddsWindow& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no odds control %s", qPrintable(name));
  return control;
}

// Right-clicks the entrant's row and picks the table from a submenu.
void PickFromRowMenu(TOddsWindow& window, int entrant, const char* submenu, const QString& table) {
  auto* view = OddsControl<QTableView>(window, "OddsTable");
  const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(view->model());
  // The row is found in the source model and mapped through the proxy, because sorting can put the
  // entrant on a different visual row.
  const QModelIndex source = proxy->sourceModel()->index(entrant, TOddsModel::kName);
  const QPoint at = view->visualRect(proxy->mapFromSource(source)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &event);
  // The row menu has to be the active popup once sendEvent returns; otherwise the checks below
  // fail.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu != nullptr);
  QCOMPARE(menu->objectName(), QString("OddsRowMenu"));
  auto* sub = menu->findChild<QMenu*>(submenu);
  QVERIFY(sub != nullptr);
  const QList<QAction*> actions = sub->actions();
  // A submenu action is matched only by its exact text, so a label such as "Final Four" must match
  // character for character.
  const auto action =
      std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == table; });
  QVERIFY(action != actions.end());
  (*action)->trigger();
  // Closing the menu after the trigger leaves no popup open, so the next right-click finds its own
  // fresh menu.
  menu->close();
}

// A ToolTip help event at the box's centre comes first; the returned text is the toolTip property
// as it stands after that event.
QString TooltipOf(QLineEdit* box) {
  const QPoint inside = box->rect().center();
  QHelpEvent event(QEvent::ToolTip, inside, box->mapToGlobal(inside));
  QApplication::sendEvent(box, &event);
  return box->toolTip();
}

void ExpectModelOdds(TOddsWindow& window, const TOdds& odds) {
  const TOdds& shown = window.Model().Odds();
  QCOMPARE(shown.Reach.size(), odds.Reach.size());
  // Each entrant's Reach entry is compared with exact equality, so the window has to produce the
  // core's figures identically, not just closely.
  for (std::size_t e = 0; e < odds.Reach.size(); ++e) QVERIFY(shown.Reach[e] == odds.Reach[e]);
}

// The tests treat index 0 as the first condition added and expect one frame per listed condition.
QList<QFrame*> ConditionItems(TOddsWindow& window) {
  return window.findChildren<QFrame*>("OddsCondition");
}

}  // namespace

class OddsWhatIfTest : public TWindowTest {
  Q_OBJECT

 private:
  // Shows the odds window from the main form, then finds it among the top-level widgets by object
  // name; it aborts the run if no such window exists.
  TOddsWindow* OpenOdds() {
    Form().ShowOdds();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "OddsWindow") return qobject_cast<TOddsWindow*>(widget);
    }
    qFatal("no odds window");
  }

 private slots:
  void rightClickSetsConditionsAndTheFiguresFollow() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    // Figures with no conditions; after "Clear all" the window must come back to exactly these.
    const TWhatIfOdds plain = CoreWhatIf({});
    // Snapshots taken before any condition is set, so that the end of the test can prove nothing
    // outside the odds window changed.
    const TTablesSnapshot tables = CaptureTables();
    const auto boxes = AllBoxTexts(Form());
    auto* bar = OddsControl<QWidget>(*odds, "OddsConditions");
    QVERIFY(bar->isHidden());

    // Coldwater reaches the Final Four: certain up to it in the table, the
    // chart and the main window's tooltip; the chance is the plain cell.
    PickFromRowMenu(*odds, kColdwater, "OddsReachesMenu", "Final Four");
    // Picking "Final Four" gives a Lock at level 4, and the chance label reads the plain Reach
    // column level minus one: Reach[16][3] here.
    const std::vector<TCondition> lock{{TConditionKind::Lock, kColdwater, 4}};
    const TWhatIfOdds locked = CoreWhatIf(lock);
    QCOMPARE(odds->Conditions(), lock);
    ExpectModelOdds(*odds, locked.Odds);
    QVERIFY(!bar->isHidden());
    QCOMPARE(ConditionItems(*odds).size(), 1);
    QCOMPARE(ConditionItems(*odds)[0]->findChild<QLabel*>()->text(),
             QString("Coldwater reaches Final Four"));
    QCOMPARE(OddsControl<QLabel>(*odds, "OddsConditionChance")->text(),
             "this scenario has a " + PercentText(plain.Odds.Reach[kColdwater][3]) + " chance");
    const QString tip = TooltipOf(Box(Form(), RowBoxes(kColdwater + 1).Name));
    QVERIFY2(tip.contains("\nFinal Four 100%\n"), qPrintable(tip));
    auto* chart = OddsControl<QChartView>(*odds, "OddsChart")->chart();
    const QBarSet* bars =
        qobject_cast<QHorizontalBarSeries*>(chart->series().first())->barSets().first();
    double best = 0;
    // The chart's last bar has to hold the largest reach[5] over all entrants, in percent, under
    // the lock.
    for (const TReach& reach : locked.Odds.Reach) best = std::max(best, reach[5] * 100.0);
    QCOMPARE(bars->at(bars->count() - 1), best);

    // Harbor City goes out before Last 16, on top.
    PickFromRowMenu(*odds, kHarborCity, "OddsGoesOutMenu", "Last 16");
    std::vector<TCondition> both = lock;
    // Picking "Last 16" from the goes-out menu gives an Out at level 2, added after the existing
    // lock.
    both.push_back({TConditionKind::Out, kHarborCity, 2});
    ExpectModelOdds(*odds, CoreWhatIf(both).Odds);
    QCOMPARE(ConditionItems(*odds).size(), 2);
    QVERIFY(TooltipOf(Box(Form(), RowBoxes(kHarborCity + 1).Name)).contains("\nLast 16 0%\n"));

    // The first item's close button drops the lock; "Clear all" the rest.
    ConditionItems(*odds)[0]->findChild<QToolButton*>("OddsConditionRemove")->click();
    ExpectModelOdds(*odds, CoreWhatIf({both[1]}).Odds);
    QCOMPARE(ConditionItems(*odds).size(), 1);
    OddsControl<QPushButton>(*odds, "OddsConditionsClear")->click();
    ExpectModelOdds(*odds, plain.Odds);
    QVERIFY(bar->isHidden());

    // Conditions must leave the tables, the main window's boxes and the bracket file exactly as
    // they were, and must raise no error.
    QVERIFY(CaptureTables() == tables);
    QCOMPARE(AllBoxTexts(Form()), boxes);
    QCOMPARE(ReadFile("brackets.txt"), SampleBracket());
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  void theMenuOffersTheTablesAboveTheSureOne() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    // With Coldwater already locked at level 3, both submenus may offer only the three tables
    // above that level.
    odds->SetConditions({{TConditionKind::Lock, kColdwater, 3}});
    auto* view = OddsControl<QTableView>(*odds, "OddsTable");
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(view->model());
    const QPoint at =
        view->visualRect(proxy->mapFromSource(proxy->sourceModel()->index(kColdwater, 0))).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    for (const char* name : {"OddsReachesMenu", "OddsGoesOutMenu"}) {
      QStringList labels;
      for (QAction* action : menu->findChild<QMenu*>(name)->actions()) labels << action->text();
      QCOMPARE(labels, (QStringList{"Final Four", "Finalists", "Champion"}));
    }
    menu->close();
  }

  void conditionsThatCannotHoldAreAnErrorAndChangeNothing() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    // A Champion lock for Coldwater and a Last 32 condition for Fairhaven both need the same
    // Last32 slot, so the second pick must be refused.
    PickFromRowMenu(*odds, kColdwater, "OddsReachesMenu", "Champion");
    const TOdds before = odds->Model().Odds();
    PickFromRowMenu(*odds, kFairhaven, "OddsReachesMenu", "Last 32");
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Text,
             QString("Coldwater reaches Champion and Fairhaven reaches Last32 both need Last32 "
                     "slot 9."));
    // The refused condition leaves the first one in place and the odds unchanged.
    QCOMPARE(odds->Conditions().size(), std::size_t{1});
    ExpectModelOdds(*odds, before);
  }

  void simulateAndCsvUseTheConditions() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    TOddsWindow* odds = OpenOdds();
    // A Lock at level 2 together with an Out at level 3: Simulate and the CSV must both apply the
    // pair.
    const std::vector<TCondition> conditions{{TConditionKind::Lock, kColdwater, 2},
                                             {TConditionKind::Out, kHarborCity, 3}};
    odds->SetConditions(conditions);
    const TWhatIfOdds core = CoreWhatIf(conditions);

    OddsControl<QSpinBox>(*odds, "OddsTournaments")->setValue(20000);
    OddsControl<QPushButton>(*odds, "OddsSimulate")->click();
    // The simulation runs in the background; the wait is for Simulating() to turn false, with a
    // limit of 20000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!odds->Simulating(), 20000);
    QVERIFY(odds->Simulated().has_value());
    // Replaying from the window's recorded start State on the core's conditioned field, with one
    // thread, must reproduce the window's counts exactly.
    TSimulationRequest request;
    request.Tournaments = 20000;
    request.State = odds->Simulated()->State;
    request.Threads = 1;
    const TSimulatedOdds simulated = SimulateOdds(core.Conditioned, request);
    QVERIFY(simulated.Counts == odds->Simulated()->Counts);
    QCOMPARE(odds->Simulated()->Counted, simulated.Counted);
    // Fewer than the 20000 tournaments played are counted under these conditions, and the status
    // line reports the counted figure.
    QVERIFY(simulated.Counted < 20000);
    QVERIFY(OddsControl<QLabel>(*odds, "OddsStatus")->text().contains(" counted, "));

    odds->SaveCsvTo(QDir::current().absoluteFilePath("whatif.csv"));
    // The saved CSV must equal the core's CSV of the conditioned odds for the same field.
    QCOMPARE(ReadFile("whatif.csv"), OddsCsv(ReadNextRunField().Field, core.Odds, "record"));
    QCOMPARE(ReadFile("brackets.txt"), SampleBracket());
  }
};

QUINTREL_UI_TEST_MAIN(OddsWhatIfTest)
#include "odds_whatif_test.moc"
