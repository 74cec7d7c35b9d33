// The odds window's game model: the model box puts the Run's, the seed or a
// file's rating model in force and the table, simulation, CSV, best bracket
// and pictures follow it and name it; a model that fails keeps the one before;
// the choice is kept between starts, and a stored ratings file that is gone
// falls back to the Run's model with a note.
#include "ui/odds_model.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <cmath>
#include <cstdio>
#include <vector>

#include "model/game_model.h"
#include "odds/next_run_field.h"
#include "odds/odds_csv.h"
#include "odds/odds_simulation.h"
#include "picture/picture_bracket.h"
#include "picture_checks.h"
#include "pool/best_bracket.h"
#include "pool/entry_file.h"
#include "test_support.h"
#include "ui/best_bracket_view.h"
#include "ui/box_text.h"
#include "ui/odds_labels.h"
#include "ui/odds_model_settings.h"
#include "ui/odds_source.h"
#include "ui/odds_window.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

constexpr int kRecordItem = 0, kSeedItem = 1, kRatingItem = 2;

TGameModel ModelOf(TModelKind kind) {
  TGameModel model;
  model.Kind = kind;
  return model;
}

// A ratings file for every entrant of the field (rank 1 strongest, each
// rating apart) but the one at `skip`, if any.
std::string RatingsCsv(const TOddsField& field, int skip = -1) {
  std::string csv = "team_name,rating\n";
  for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
    if (static_cast<int>(e) == skip) continue;
    const TTeam& record = field.Entrants[e].Record;
    csv += std::string(NameOf(record)) + "," +
           std::to_string(20.0 - record.Rank + 0.01 * static_cast<double>(e)) + "\n";
  }
  return csv;
}

// The rating model of a file at an absolute path, as the core reads it.
TGameModel RatingModel(const QString& path) {
  TGameModel model = ModelOf(TModelKind::Rating);
  model.Ratings = ReadRatingFile(path.toStdString());
  return model;
}

QString Absolute(const char* name) { return QDir::current().absoluteFilePath(name); }

template <typename T>
T* Child(QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

// Picks an item of the model box as the user does.
void Choose(TOddsWindow& window, int item) {
  auto* box = Child<QComboBox>(window, "OddsModelChoice");
  box->setCurrentIndex(item);
  emit box->activated(item);
}

// Picks "Rating model from a file..." and answers its dialog with the file
// (accepted, as its Open button does) or with Cancel.
bool ChooseRatingsFile(TOddsWindow& window, const QString& path, bool accept = true) {
  Choose(window, kRatingItem);
  QFileDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] {
        return (dialog = window.findChild<QFileDialog*>("OddsRatingsDialog")) != nullptr;
      })) {
    return false;
  }
  if (accept) {
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  } else {
    static_cast<QDialog*>(dialog)->reject();
  }
  return QTest::qWaitFor(
      [&] { return window.findChild<QFileDialog*>("OddsRatingsDialog") == nullptr; });
}

// A choice of the model box, and the model it puts in force.
struct TChoice {
  const char* What;
  int Item;
  TGameModel Model;
};

// Every item in turn, ending back on the Run's, the rating model that of
// the ratings file at an absolute path.
std::vector<TChoice> EveryChoice(const QString& ratings) {
  return {{"seed", kSeedItem, ModelOf(TModelKind::Seed)},
          {"rating", kRatingItem, RatingModel(ratings)},
          {"record", kRecordItem, TGameModel{}}};
}

// Makes the choice as the user does, answering the rating's dialog with its file.
bool Pick(TOddsWindow& window, const TChoice& choice) {
  if (choice.Item != kRatingItem) {
    Choose(window, choice.Item);
    return true;
  }
  return ChooseRatingsFile(window, QString::fromStdString(choice.Model.Ratings.File));
}

// The window shows the model's exact odds of the next Run's field in every
// cell of the table, names the model, and has its item chosen.
void ExpectShowsModel(TOddsWindow& window, const TGameModel& model, int item) {
  const TOddsField field = ReadNextRunField().Field;
  const TWhatIfOdds core = ModelWhatIfOdds(field, model, {});
  const TOddsModel& table = window.Model();
  QCOMPARE(table.rowCount(), static_cast<int>(field.Entrants.size()));
  for (int e = 0; e < table.rowCount(); ++e) {
    for (int t = 0; t < kOddsTables; ++t) {
      QCOMPARE(table.Chance(e, TOddsModel::ExactColumn(t)),
               core.Odds.Reach[static_cast<std::size_t>(e)][t]);
    }
  }
  QCOMPARE(Child<QLabel>(window, "OddsModelLabel")->text(), ModelText(model));
  QCOMPARE(Child<QComboBox>(window, "OddsModelChoice")->currentIndex(), item);
}

}  // namespace

class OddsModelTest : public TWindowTest {
  Q_OBJECT

 private:
  TOddsWindow* OpenOdds() {
    WriteFile("brackets.txt", SampleBracket());
    if (!ShowAndActivate(Form())) qFatal("no window");
    Form().ShowOdds();
    if (Form().OddsWindow() == nullptr) qFatal("no odds window");
    return Form().OddsWindow();
  }

 private slots:
  void eachChoiceShowsItsModelsOdds() {
    TOddsWindow* odds = OpenOdds();
    WriteFile("ratings.csv", RatingsCsv(ReadNextRunField().Field));
    ExpectShowsModel(*odds, TGameModel{}, kRecordItem);
    const TOdds record = odds->Model().Odds();
    for (const TChoice& c : EveryChoice(Absolute("ratings.csv"))) {
      QVERIFY(Pick(*odds, c));
      QVERIFY2(fixture_->Errors.Shown().empty(), c.What);
      ExpectShowsModel(*odds, c.Model, c.Item);
      if (c.Model.Kind != TModelKind::Record) {
        QVERIFY2(odds->Model().Odds().Reach != record.Reach, c.What);
      }
      // The main window's picture of the field names the same model.
      QCOMPARE(Form().ShownBracket().Footer, FieldFooter(kBracketFileName, ModelLabel(c.Model)));
    }
  }

  // Every way a rating model can fail: the error is shown, the seed model
  // stays in force, in the box, and stored.
  void aFailingRatingModelKeepsThePreviousModel() {
    TOddsWindow* odds = OpenOdds();
    Choose(*odds, kSeedItem);
    const TOddsField field = ReadNextRunField().Field;
    WriteFile("short.csv", RatingsCsv(field, 5));
    WriteFile("bad.csv", "team_name,points\nHarbor City,3\n");
    const std::string missing_team(NameOf(field.Entrants[5].Record));

    struct TCase {
      const char* File;
      bool Dialog;        // through the dialog; else a file it would not accept
      const char* Names;  // in the error shown
    } const cases[] = {
        {"short.csv", true, missing_team.c_str()},
        {"bad.csv", true, "bad.csv:1: the header needs a team_name column"},
        {"gone.csv", false, "gone.csv"},
    };
    for (const TCase& c : cases) {
      const std::size_t before = fixture_->Errors.Shown().size();
      if (c.Dialog) {
        QVERIFY(ChooseRatingsFile(*odds, Absolute(c.File)));
      } else {
        RunHandler([&] { odds->UseRatingsFile(Absolute(c.File)); });
      }
      QCOMPARE(fixture_->Errors.Shown().size(), before + 1);
      const QString shown = fixture_->Errors.Shown().back().Text;
      QVERIFY2(shown.contains(c.Names), qPrintable(shown));
      ExpectShowsModel(*odds, ModelOf(TModelKind::Seed), kSeedItem);
      QVERIFY(odds->Model().rowCount() == 64);
    }
    // Cancelling the dialog changes nothing either.
    QVERIFY(ChooseRatingsFile(*odds, {}, false));
    ExpectShowsModel(*odds, ModelOf(TModelKind::Seed), kSeedItem);
    TOddsSource next;
    QCOMPARE(RestoreOddsModel(next), QString());
    QVERIFY(next.Model().Kind == TModelKind::Seed);
  }

  // A model put in force, then the field changed under it so that it fails:
  // no odds, the error said, and the model still in force.
  void aFieldTheModelFailsOnShowsTheError() {
    TOddsWindow* odds = OpenOdds();
    WriteFile("ratings.csv", RatingsCsv(ReadNextRunField().Field));
    odds->UseRatingsFile(Absolute("ratings.csv"));
    std::string renamed = SampleBracket();
    renamed.replace(0, renamed.find(','), "Nowhere College");
    WriteFile("brackets.txt", renamed);
    odds->Reload();
    QCOMPARE(odds->Model().rowCount(), 0);
    const QString status = Child<QLabel>(*odds, "OddsStatus")->text();
    QVERIFY2(status.startsWith("No odds: ") && status.contains("Nowhere College"),
             qPrintable(status));
    QCOMPARE(Child<QComboBox>(*odds, "OddsModelChoice")->currentIndex(), kRatingItem);
    // The Run's model works on it again.
    Choose(*odds, kRecordItem);
    ExpectShowsModel(*odds, TGameModel{}, kRecordItem);
  }

  // The choice survives a new source and window, as at the next start; a
  // stored ratings file that is gone or lacks a team falls back to the
  // Run's model with a note, and works again once it is back.
  void theChoiceIsKeptBetweenStarts() {
    TOddsWindow* odds = OpenOdds();
    const TOddsField field = ReadNextRunField().Field;
    WriteFile("ratings.csv", RatingsCsv(field));
    const std::vector<TChoice> choices = EveryChoice(Absolute("ratings.csv"));
    const TGameModel& rating = choices[1].Model;
    for (const TChoice& s : choices) {
      QVERIFY(Pick(*odds, s));
      TOddsSource source;
      const QString note = RestoreOddsModel(source);
      QVERIFY2(note.isEmpty(), qPrintable(note));
      TOddsWindow restarted(source, nullptr, note);
      ExpectShowsModel(restarted, s.Model, s.Item);
    }

    QVERIFY(Pick(*odds, choices[1]));
    struct TBroken {
      const char* What;
      std::string Ratings;  // the file's text; empty: no file
      std::string Named;    // in the note
    } const broken[] = {
        {"gone", "", "ratings.csv"},
        {"a team short", RatingsCsv(field, 9), std::string(NameOf(field.Entrants[9].Record))},
    };
    for (const TBroken& b : broken) {
      std::remove("ratings.csv");
      if (!b.Ratings.empty()) WriteFile("ratings.csv", b.Ratings);
      TOddsSource source;
      const QString note = RestoreOddsModel(source);
      QVERIFY2(note.contains("rating model could not be used") &&
                   note.contains(QString::fromStdString(b.Named)) &&
                   note.endsWith("the odds are the Run's model's."),
               qPrintable(note));
      TOddsWindow restarted(source, nullptr, note);
      ExpectShowsModel(restarted, TGameModel{}, kRecordItem);
      QVERIFY(Child<QLabel>(restarted, "OddsStatus")->text().endsWith(" " + note));
    }
    WriteFile("ratings.csv", RatingsCsv(field));
    TOddsSource source;
    QCOMPARE(RestoreOddsModel(source), QString());
    QCOMPARE(source.Current().Odds.Reach, ModelWhatIfOdds(field, rating, {}).Odds.Reach);
  }

  // The simulation plays the seed model's kernel: the core's counts for the
  // same start state, within a few standard errors of the exact odds.
  void aSimulationUnderSeedAgreesWithItsExactOdds() {
    TOddsWindow* odds = OpenOdds();
    Choose(*odds, kSeedItem);
    const int tournaments = 40000;
    Child<QSpinBox>(*odds, "OddsTournaments")->setValue(tournaments);
    Child<QPushButton>(*odds, "OddsSimulate")->click();
    QVERIFY(odds->Simulating());
    QVERIFY(!Child<QComboBox>(*odds, "OddsModelChoice")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!odds->Simulating(), 20000);
    QVERIFY(odds->Simulated().has_value());

    const TOddsField field = ReadNextRunField().Field;
    const TGameModel seed = ModelOf(TModelKind::Seed);
    const TWhatIfOdds exact = ModelWhatIfOdds(field, seed, {});
    TSimulationRequest request;
    request.Tournaments = tournaments;
    request.State = odds->Simulated()->State;
    request.Threads = 1;
    const TSimulatedOdds core = SimulateOdds(*ModelKernel(field, seed), exact.Conditioned, request);
    QVERIFY(core.Counts == odds->Simulated()->Counts);
    // The start state comes from the clock: a cell whose chance is a few in
    // a million may hold a count or two more than five standard errors
    // allow, so three tournaments of slack keep the check from failing by
    // chance (it fails when the model played is another).
    for (std::size_t e = 0; e < field.Entrants.size(); ++e) {
      for (int t = 0; t < kOddsTables; ++t) {
        const double p = exact.Odds.Reach[e][t];
        const double error = std::sqrt(p * (1.0 - p) / tournaments);
        QVERIFY2(std::abs(odds->Simulated()->Fraction(e, t) - p) <= 5.0 * error + 3.0 / tournaments,
                 qPrintable(QString("entrant %1 table %2").arg(e).arg(t)));
      }
    }
    // A new model drops the figures of the old one.
    Choose(*odds, kRecordItem);
    QVERIFY(!odds->Simulated().has_value());
  }

  // Under seed: the CSV's model column, the best bracket of the seed odds
  // with its model line and entry file, and the odds window's picture.
  void outputsFollowAndNameTheModel() {
    TOddsWindow* odds = OpenOdds();
    Choose(*odds, kSeedItem);
    const TOddsField field = ReadNextRunField().Field;
    const TGameModel seed = ModelOf(TModelKind::Seed);
    const TWhatIfOdds exact = ModelWhatIfOdds(field, seed, {});

    odds->SaveCsvTo("seed.csv");
    QCOMPARE(ReadFile("seed.csv"), OddsCsv(field, exact.Odds, "seed"));
    QVERIFY(ReadFile("seed.csv") != OddsCsv(field, ModelOdds(field, TGameModel{}), "record"));

    Child<QPushButton>(*odds, "OddsBestBracket")->click();
    TBestBracketView* view = odds->BestBracketView();
    QVERIFY(view != nullptr);
    const TOddsField& conditioned = exact.Conditioned.Field;
    const TSlotChances chances = SlotChances(conditioned, exact.Odds);
    const TBestBracket best = BestBracket(conditioned, ExpectedPoints(conditioned, chances, {}));
    QVERIFY(view->Best().has_value() && view->Best()->Entry == best.Entry);
    QCOMPARE(view->Best()->Value, best.Value);
    QCOMPARE(Child<QLabel>(*view, "BestModel")->text(), ModelText(seed));
    view->SaveEntryTo("entry.csv");
    QCOMPARE(ReadFile("entry.csv"), EntryCsv(conditioned, best.Entry, chances, {}, "seed"));

    // The open view follows a change of model.
    Choose(*odds, kRecordItem);
    QCOMPARE(Child<QLabel>(*view, "BestModel")->text(), ModelText(TGameModel{}));
    Choose(*odds, kSeedItem);
    QVERIFY(view->Best()->Entry == best.Entry);

    odds->SavePictureTo("seed.svg");
    const TSvgDocument svg = ParseSvg(ReadFile("seed.svg"));
    QVERIFY2(svg.WellFormed, svg.Error.c_str());
    const std::string footer = FieldFooter(kBracketFileName, ModelLabel(seed));
    // The footer, then the program's name and version.
    bool found = false;
    for (const TSvgText& text : svg.Texts) {
      found = found || text.Text.starts_with(footer + " \u00B7 Quintrel ") ||
              text.Title.starts_with(footer + " \u00B7 Quintrel ");
    }
    QVERIFY2(found, footer.c_str());
    QVERIFY(fixture_->Errors.Shown().empty());
  }
};

QUINTREL_UI_TEST_MAIN(OddsModelTest)
#include "odds_model_test.moc"
