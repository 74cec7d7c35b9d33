// The odds window's "Best bracket": the core's expected-score bracket under
// the scoring typed there, its expected score, a scoring that cannot be read,
// and "Save entry..." writing the core's entry file, which reads back as the
// same entry.
#include "pool/best_bracket.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "odds/exact_odds.h"
#include "odds/next_run_field.h"
#include "odds/whatif_odds.h"
#include "pool/entry_file.h"
#include "test_support.h"
#include "ui/best_bracket_view.h"
#include "ui/box_text.h"
#include "ui/odds_window.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

struct TCoreBest {
  TOddsField Field;
  TSlotChances Chances;
  TBestBracket Best;
  double LowerRank;
};

// The core's answer for the next Run's field under a scoring and what-if
// conditions (the locks decided slots of the field the bracket is for).
TCoreBest CoreBest(const TScoring& scoring, const std::vector<TCondition>& conditions = {}) {
  TWhatIfOdds what_if = WhatIfOdds(ReadNextRunField().Field, conditions);
  TOddsField field = std::move(what_if.Conditioned.Field);
  const TSlotChances chances = SlotChances(field, what_if.Odds);
  const TPickValues values = ExpectedPoints(field, chances, scoring);
  TBestBracket best = BestBracket(field, values);
  const double lower = EntryValue(values, LowerRankBracket(field));
  return {std::move(field), chances, std::move(best), lower};
}

template <typename T>
T* Child(QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

TOddsWindow* OnlyOddsWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "OddsWindow") return qobject_cast<TOddsWindow*>(widget);
  }
  qFatal("no odds window");
}

}  // namespace

class BestBracketTest : public TWindowTest {
  Q_OBJECT

 private:
  TBestBracketView* OpenBest() {
    WriteFile("brackets.txt", SampleBracket() + "Harbor City,1,30,2,\r\nWildcard Tech,9,24,9,\r\n");
    if (!ShowAndActivate(Form())) qFatal("no window");
    Form().ShowOdds();
    TOddsWindow* odds = OnlyOddsWindow();
    Child<QPushButton>(*odds, "OddsBestBracket")->click();
    TBestBracketView* view = odds->findChild<TBestBracketView*>("BestBracketWindow");
    if (view == nullptr || !view->isVisible()) qFatal("no best bracket window");
    return view;
  }

  // The picks table's team column and the score line against the core.
  void ExpectShows(TBestBracketView& view, const TCoreBest& core) {
    const QAbstractItemModel* picks = Child<QTableView>(view, "BestPicks")->model();
    QCOMPARE(picks->rowCount(), kPicks);
    for (int pick = 0; pick < kPicks; ++pick) {
      const TPickSlot at = PickSlotOf(pick);
      const int entrant = PickedEntrant(core.Field, at.Level, core.Best.Entry.Origin[pick]);
      QCOMPARE(picks->index(pick, 3).data().toString(),
               TextOfBytes(NameOf(core.Field.Entrants[entrant].Record)));
    }
    const QString score = Child<QLabel>(view, "BestScore")->text();
    QVERIFY2(score.startsWith("Expected score " + QString::number(core.Best.Value, 'g', 10) +
                              " (picking the lower rank in every game: " +
                              QString::number(core.LowerRank, 'g', 10) + ")"),
             qPrintable(score));
  }

 private slots:
  void showsTheCoreBracketUnderTheScoringTypedThere() {
    TBestBracketView* view = OpenBest();
    ExpectShows(*view, CoreBest(TScoring{}));

    // Champion points only: the champion is the likeliest one.
    QLineEdit* points = Child<QLineEdit>(*view, "BestScoring");
    points->setText("0,0,0,0,0,1");
    emit points->editingFinished();
    ExpectShows(*view, CoreBest(TScoring{{0, 0, 0, 0, 0, 1}, TBonus::None}));

    Child<QCheckBox>(*view, "BestRankBonus")->setChecked(true);
    ExpectShows(*view, CoreBest(TScoring{{0, 0, 0, 0, 0, 1}, TBonus::Rank}));

    // A scoring that cannot be read: said so, nothing to save.
    points->setText("1,2");
    emit points->editingFinished();
    QVERIFY(Child<QLabel>(*view, "BestScore")->text().startsWith("Cannot score: scoring \"1,2\""));
    QCOMPARE(Child<QTableView>(*view, "BestPicks")->model()->rowCount(), 0);
    QVERIFY(!Child<QPushButton>(*view, "BestSaveEntry")->isEnabled());
  }

  void followsTheConditionsOfTheOddsWindow() {
    TBestBracketView* view = OpenBest();
    const TCoreBest plain = CoreBest(TScoring{});
    // Field position 6 into Last16: the plain bracket picks another team there.
    const std::vector<TCondition> lock{{TConditionKind::Lock, 5, 2}};
    const TCoreBest locked = CoreBest(TScoring{}, lock);
    QVERIFY(!(locked.Best.Entry == plain.Best.Entry));
    OnlyOddsWindow()->SetConditions(lock);
    ExpectShows(*view, locked);
    OnlyOddsWindow()->SetConditions({});
    ExpectShows(*view, plain);
  }

  void savedEntryIsTheCoreEntryFile() {
    TBestBracketView* view = OpenBest();
    Child<QPushButton>(*view, "BestSaveEntry")->click();
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = view->findChild<QFileDialog*>("BestSaveDialog")) != nullptr);
    dialog->selectFile(QDir::current().absoluteFilePath("mine.csv"));
    static_cast<QDialog*>(dialog)->accept();
    QVERIFY(fixture_->Errors.Shown().empty());
    const TCoreBest core = CoreBest(TScoring{});
    const std::string expected =
        EntryCsv(core.Field, core.Best.Entry, core.Chances, TScoring{}, "record");
    QCOMPARE(ReadFile("mine.csv"), expected);
    QVERIFY(ReadEntryFile("mine.csv", core.Field) == core.Best.Entry);
  }
};

QUINTREL_UI_TEST_MAIN(BestBracketTest)

#include "best_bracket_test.moc"
