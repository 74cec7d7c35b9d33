// "Load results..." in the odds window: the games played so far become locks
// of the odds source, listed in the conditions bar; the table shows the
// core's odds after them under the model in force, the best bracket keeps
// their winners, the pictures draw and name them, and a file with a mistake
// is an error that changes nothing.
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "model/game_model.h"
#include "odds/conditions.h"
#include "odds/next_run_field.h"
#include "picture/picture_bracket.h"
#include "picture_checks.h"
#include "pool/best_bracket.h"
#include "pool/entry.h"
#include "pool/results_file.h"
#include "test_support.h"
#include "ui/best_bracket_view.h"
#include "ui/odds_labels.h"
#include "ui/odds_model.h"
#include "ui/odds_source.h"
#include "ui/odds_window.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

std::string ExampleResults() {
  QFile file(QStringLiteral(QUINTREL_EXAMPLE_RESULTS));
  if (!file.open(QIODevice::ReadOnly)) qFatal("example results missing");
  return file.readAll().toStdString();
}

TGameModel ModelOf(TModelKind kind) {
  TGameModel model;
  model.Kind = kind;
  return model;
}

int EntrantNamed(const TOddsField& field, std::string_view name) {
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    if (NameOf(field.Entrants[e].Record) == name) return static_cast<int>(e);
  }
  qFatal("no entrant %s", std::string(name).c_str());
}

std::string HolderName(const TPictureSlot& slot) {
  return slot.Holder ? std::string(NameOf(*slot.Holder)) : std::string();
}

// Every exact cell of the window's table is the odds'.
void ExpectShows(TOddsWindow& window, const TOdds& odds) {
  const TOddsModel& table = window.Model();
  QCOMPARE(table.rowCount(), static_cast<int>(odds.Reach.size()));
  for (int e = 0; e < table.rowCount(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      QCOMPARE(table.Chance(e, TOddsModel::ExactColumn(t)),
               odds.Reach[static_cast<std::size_t>(e)][t]);
    }
  }
}

}  // namespace

class OddsResultsTest : public TWindowTest {
  Q_OBJECT

 private:
  TOddsWindow* OpenOdds() {
    WriteFile("brackets.txt", SampleBracket());
    WriteFile("results.csv", ExampleResults());
    if (!ShowAndActivate(Form())) qFatal("no window");
    Form().ShowOdds();
    if (Form().OddsWindow() == nullptr) qFatal("no odds window");
    return Form().OddsWindow();
  }

 private slots:
  // Under each model, put in force before or after the results: the core's
  // odds after the results, listed in the bar and named in the status; a
  // what-if's chance is the one given the results; "Clear results" brings
  // back the odds before them, the what-if kept.
  void loadedResultsShowTheCoresOddsUnderTheModel() {
    struct TCase {
      const char* What;
      TModelKind Kind;
      bool ModelFirst;  // the model chosen before the results are loaded
    } const cases[] = {
        {"record", TModelKind::Record, true},
        {"seed, then results", TModelKind::Seed, true},
        {"results, then seed", TModelKind::Seed, false},
    };
    WriteFile("brackets.txt", SampleBracket());
    WriteFile("results.csv", ExampleResults());
    for (const TCase& c : cases) {
      TOddsSource source;  // a window of its own each time, as at a new start
      TOddsWindow window(source);
      TOddsWindow* odds = &window;
      const TOddsField field = ReadNextRunField().Field;
      const std::vector<TCondition> results = ReadResultsFile("results.csv", field);
      const TGameModel model = ModelOf(c.Kind);
      const TOdds before = ModelWhatIfOdds(field, model, {}).Odds;
      if (c.ModelFirst) odds->SetModel(model);
      odds->LoadResultsFrom("results.csv");
      if (!c.ModelFirst) odds->SetModel(model);

      QVERIFY2(odds->Results() == results, c.What);
      const TWhatIfOdds after = ModelOddsAfterResults(field, model, results, {});
      ExpectShows(*odds, after.Odds);
      QVERIFY2(after.Odds.Reach != before.Reach, c.What);
      QVERIFY(!Control<QWidget>(*odds, "OddsConditions")->isHidden());
      QVERIFY(!Control<QWidget>(*odds, "OddsResults")->isHidden());
      QCOMPARE(Control<QLabel>(*odds, "OddsResultsTitle")->text(),
               QString("After the 56 games in results.csv:"));
      const QString list = Control<QLabel>(*odds, "OddsResultsList")->text();
      QCOMPARE(list.count(", ") + 1, static_cast<int>(results.size()));
      QVERIFY2(list.startsWith("Harbor City reaches Last 32, "), qPrintable(list));
      const QString status = Control<QLabel>(*odds, "OddsStatus")->text();
      QVERIFY2(status.contains("brackets.txt after the 56 games in results.csv."),
               qPrintable(status));

      const std::vector<TCondition> what_if{
          {TConditionKind::Lock, EntrantNamed(field, "Sandhill"), 6}};
      odds->SetConditions(what_if);
      const TWhatIfOdds locked = ModelOddsAfterResults(field, model, results, what_if);
      ExpectShows(*odds, locked.Odds);
      QCOMPARE(Control<QLabel>(*odds, "OddsConditionChance")->text(),
               "this scenario has a " + PercentText(locked.ConditionChance) + " chance");
      QVERIFY(locked.ConditionChance != ModelWhatIfOdds(field, model, what_if).ConditionChance);

      Control<QPushButton>(*odds, "OddsResultsClear")->click();
      QVERIFY(odds->Results().empty());
      QCOMPARE(odds->Conditions(), what_if);
      ExpectShows(*odds, ModelWhatIfOdds(field, model, what_if).Odds);
      QVERIFY(Control<QWidget>(*odds, "OddsResults")->isHidden());
      QVERIFY2(!Control<QLabel>(*odds, "OddsStatus")->text().contains("results.csv"), c.What);
      QVERIFY(fixture_->Errors.Shown().empty());
    }
  }

  // A file with a mistake, or none, is an error naming it; the results and
  // odds in force stay.
  void aBadResultsFileKeepsTheOddsAndShowsTheError() {
    TOddsWindow* odds = OpenOdds();
    odds->LoadResultsFrom("results.csv");
    const TOdds shown = odds->Model().Odds();
    const std::vector<TCondition> results = odds->Results();
    WriteFile("contradicts.csv", "Last16,1,Harbor City\nLast32,1,Northvale State\n");
    WriteFile("unknown.csv", "table,slot,team_name\nLast32,1,Nowhere College\n");
    struct TCase {
      const char* File;
      const char* Named;  // in the error shown
    } const cases[] = {
        {"contradicts.csv",
         "contradicts.csv:2: \"Northvale State\" into Last32 slot 1 contradicts"},
        {"unknown.csv", "unknown.csv:2:"},
        {"gone.csv", "gone.csv: cannot read"},
    };
    for (const TCase& c : cases) {
      const std::size_t before = fixture_->Errors.Shown().size();
      RunHandler([&] { odds->LoadResultsFrom(c.File); });
      QCOMPARE(fixture_->Errors.Shown().size(), before + 1);
      const QString error = fixture_->Errors.Shown().back().Text;
      QVERIFY2(error.contains(c.Named), qPrintable(error));
      QVERIFY(odds->Results() == results);
      ExpectShows(*odds, shown);
    }
  }

  // The results stay over a new read of the same field, and go, with a
  // note, when the field has other entrants.
  void theResultsFollowTheBracketFile() {
    TOddsWindow* odds = OpenOdds();
    odds->LoadResultsFrom("results.csv");
    odds->Reload();
    QCOMPARE(odds->Results().size(), std::size_t{56});
    std::string renamed = SampleBracket();
    renamed.replace(0, renamed.find(','), "Nowhere College");
    WriteFile("brackets.txt", renamed);
    odds->Reload();
    QVERIFY(odds->Results().empty());
    ExpectShows(*odds, ModelOdds(ReadNextRunField().Field, TGameModel{}));
    const QString status = Control<QLabel>(*odds, "OddsStatus")->text();
    QVERIFY2(status.contains("Conditions dropped: the field has other entrants now.") &&
                 !status.contains("results.csv"),
             qPrintable(status));
    QVERIFY(Control<QWidget>(*odds, "OddsConditions")->isHidden());
  }

  // Through the button and its dialog.
  void theButtonsDialogLoadsTheFile() {
    TOddsWindow* odds = OpenOdds();
    Control<QPushButton>(*odds, "OddsLoadResults")->click();
    QFileDialog* dialog = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (dialog = odds->findChild<QFileDialog*>("OddsResultsDialog")) != nullptr; }));
    dialog->selectFile(QDir::current().absoluteFilePath("results.csv"));
    static_cast<QDialog*>(dialog)->accept();
    QTRY_COMPARE(odds->Results().size(), std::size_t{56});
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // The best bracket after the results picks every result's winner in its
  // slot, and is the core's best bracket of the field they decide.
  void theBestBracketKeepsTheResultsWinners() {
    TOddsWindow* odds = OpenOdds();
    Control<QPushButton>(*odds, "OddsBestBracket")->click();
    TBestBracketView* view = odds->BestBracketView();
    QVERIFY(view != nullptr && view->Best().has_value());
    const TEntry plain = view->Best()->Entry;
    odds->LoadResultsFrom("results.csv");  // the open view follows

    const TOddsField field = ReadNextRunField().Field;
    const std::vector<TCondition> results = ReadResultsFile("results.csv", field);
    const TWhatIfOdds after = ModelOddsAfterResults(field, TGameModel{}, results, {});
    const TOddsField& decided = after.Conditioned.Field;
    const TSlotChances chances = SlotChances(decided, after.Odds);
    const TBestBracket best = BestBracket(decided, ExpectedPoints(decided, chances, {}));
    QVERIFY(view->Best().has_value());
    const TEntry& entry = view->Best()->Entry;
    QVERIFY(entry == best.Entry);
    QVERIFY(entry != plain);
    for (const TCondition& r : results) {
      const int slot = PathSlot(r.Level, EntrantStart(field, r.Entrant).Origin);
      QCOMPARE(PickedEntrant(decided, r.Level, entry.At(r.Level, slot)), r.Entrant);
    }
  }

  // Both windows' pictures draw the field with the results' games decided
  // and say the results are in.
  void thePicturesDrawAndNameTheResults() {
    TOddsWindow* odds = OpenOdds();
    odds->LoadResultsFrom("results.csv");
    const TOddsField field = ReadNextRunField().Field;
    const std::vector<TCondition> results = ReadResultsFile("results.csv", field);
    const TWhatIfOdds after = ModelOddsAfterResults(field, TGameModel{}, results, {});
    const std::string footer = FieldFooter(kBracketFileName, ModelLabel(TGameModel{})) +
                               "; after the 56 games in results.csv";

    const TPictureBracket shown = Form().ShownBracket();
    QCOMPARE(shown.Footer, footer);
    const TPictureBracket expected = FieldBracket(after.Conditioned.Field, after.Odds);
    const TPictureBracket undecided = FieldBracket(field, after.Odds);
    int decided_slots = 0;
    for (std::size_t s = 0; s < shown.Slots.size(); ++s) {
      QVERIFY(HolderName(shown.Slots[s]) == HolderName(expected.Slots[s]));
      QVERIFY(shown.Slots[s].Chance == expected.Slots[s].Chance);
      if (HolderName(expected.Slots[s]) != HolderName(undecided.Slots[s])) ++decided_slots;
    }
    QCOMPARE(decided_slots, 56);

    odds->SavePictureTo("after.svg");
    const TSvgDocument svg = ParseSvg(ReadFile("after.svg"));
    QVERIFY2(svg.WellFormed, svg.Error.c_str());
    bool found = false;
    for (const TSvgText& text : svg.Texts) {
      found = found || text.Text.starts_with(footer + " \u00B7 Quintrel ") ||
              text.Title.starts_with(footer + " \u00B7 Quintrel ");
    }
    QVERIFY2(found, footer.c_str());
  }
};

QUINTREL_UI_TEST_MAIN(OddsResultsTest)
#include "odds_results_test.moc"
