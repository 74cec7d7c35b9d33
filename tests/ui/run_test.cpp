// The Run from the window: a click on "Run" fills exactly the boxes, with
// exactly the names, that the core computes from the same random state; an
// error ends the Run, keeps what it changed and is shown by the default error
// handler, and the event loop goes on.
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "data/random.h"
#include "sim/tournament.h"
#include "storage/bracket_file.h"
#include "storage/roster_file.h"
#include "test_support.h"
#include "ui/box_text.h"
#include "ui/control_map.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

using TSlot = std::pair<TTableId, int>;

std::vector<TSlot> ResultSlots() {
  std::vector<TSlot> all;
  for (TTableId table : kAllTables) {
    if (table == TTableId::Teams) continue;
    for (int k = 1; k <= TableSlots(table); ++k) all.push_back({table, k});
  }
  return all;
}

// What the core does with the same start: the seed text, the reload, the
// games. The boxes it names and the reload's ranked Last32 and Last16 slots
// are what the window must show.
struct TCoreRun {
  std::map<TSlot, std::string> Shown;     // reported by the games
  std::map<TSlot, std::string> Reloaded;  // shown by a successful reload
  std::uint32_t EndState = 0;
  TTablesSnapshot EndTables;
  std::string Error;
};

// Records what the core reports: the ranked Last32 and Last16 slots a
// successful reload shows, then every game's winner.
class TRecorder final : public TRunObserver {
 public:
  explicit TRecorder(TCoreRun& run) : run_(run) {}

  void BracketReloaded() override {
    for (const TSlot& slot : ResultSlots()) {
      const TTeam& record = TableRecords(slot.first)[static_cast<std::size_t>(slot.second - 1)];
      const bool shown_table = slot.first == TTableId::Last32 || slot.first == TTableId::Last16;
      if (shown_table && record.Rank != 0) run_.Reloaded[slot] = std::string(NameOf(record));
    }
  }
  void SlotShown(TTableId table, int slot, std::string_view name) override {
    run_.Shown[{table, slot}] = std::string(name);
  }

 private:
  TCoreRun& run_;
};

TCoreRun RunCore(std::uint32_t state, const TTablesSnapshot& tables, const std::string& seed) {
  RandomState = state;
  RestoreTables(tables);
  TCoreRun run;
  TRecorder recorder(run);
  try {
    PlayRun(seed, TBracketSource{}, recorder);
  } catch (const TError& error) {
    run.Error = error.Message();
  }
  run.EndState = RandomState;
  run.EndTables = CaptureTables();
  return run;
}

// The text each result box must hold after the Run: the game's winner, else
// what the reload showed, else what it held before.
void CompareResultBoxes(TForm1& form, const TCoreRun& core, const QString& before) {
  for (const TSlot& slot : ResultSlots()) {
    QString expected = before;
    if (core.Reloaded.contains(slot)) expected = TextOfBytes(core.Reloaded.at(slot));
    if (core.Shown.contains(slot)) expected = TextOfBytes(core.Shown.at(slot));
    const QString name = QString::fromStdString(BoxName(ResultBox(slot.first, slot.second)));
    QVERIFY2(Box(form, ResultBox(slot.first, slot.second))->text() == expected, qPrintable(name));
  }
}

void WriteRoster(int bad_slot) {
  std::string bytes;
  for (int k = 1; k <= 64; ++k) {
    TTeam team{};
    SetName(team, "Roster " + std::to_string(k));
    team.Rank = (k - 1) % 16 + 1;
    team.Wins = k == bad_slot ? -31 : 20;
    team.Losses = 10;
    bytes.append(reinterpret_cast<const char*>(&team), sizeof team);
  }
  WriteFile("roster.dat", bytes);
}

}  // namespace

class RunTest : public TWindowTest {
  Q_OBJECT

 private:
  // Shows the window and stops the timer, so that nothing draws between
  // setting the random state and the click.
  void StartQuietly() {
    QVERIFY(ShowAndActivate(Form()));
    Control<QTimer>(Form(), "Timer1")->stop();
  }

  void TypeSeed(const QString& seed) {
    QLineEdit* box = Control<QLineEdit>(Form(), "Edit10");
    box->clear();
    QTest::keyClicks(box, seed);
    QCOMPARE(box->text(), seed);
  }

  void ClickRun() { QTest::mouseClick(Control<QPushButton>(Form(), "Button2"), Qt::LeftButton); }

 private slots:

  void runShowsWhatTheCoreComputes_data() {
    QTest::addColumn<QString>("seed");
    QTest::addColumn<bool>("results");  // result lines after the 64 teams
    QTest::addColumn<uint>("state");
    QTest::newRow("seed 0") << "0" << false << 12345u;
    QTest::newRow("seed 2.5") << "2.5" << false << 86399999u;
    QTest::newRow("seed not a number") << "abc" << false << 0u;
    QTest::newRow("empty seed") << "" << false << 777u;
    QTest::newRow("seed too large for a double") << "1e400" << false << 4242u;
    QTest::newRow("large seed") << "40000" << false << 31337u;
    // Last32 1 decided with Rank 0: neither shown nor replayed. Last32 2
    // undecided (Wins 0): replayed. Last16 1 decided and ranked: shown, kept.
    QTest::newRow("file with results") << "0" << true << 99u;
  }
  void runShowsWhatTheCoreComputes() {
    QFETCH(QString, seed);
    QFETCH(bool, results);
    QFETCH(uint, state);
    std::string file = SampleBracket();
    if (results) {
      file += "Ghost,0,3,0,\r\nNorthvale State,16,0,15,\r\n";
      for (int k = 3; k <= 32; ++k) file += "Pending,1,0,0,\r\n";  // Last32 3..32 undecided
      file += "Harbor City,1,31,1,\r\n";                           // Last16 1 decided
    }
    WriteFile("brackets.txt", file);
    StartQuietly();
    TypeSeed(seed);
    MarkResultBoxes(Form(), "mark");
    const TTablesSnapshot start = CaptureTables();
    const auto boxes_before = AllBoxTexts(Form());

    RandomState = state;
    ClickRun();
    const std::uint32_t window_state = RandomState;
    const TTablesSnapshot window_tables = CaptureTables();
    const auto boxes_after = AllBoxTexts(Form());

    const TCoreRun core = RunCore(state, start, BytesOfText(seed));
    QCOMPARE(core.Error, std::string());
    QCOMPARE(core.Shown.size(), results ? std::size_t{61} : std::size_t{63});
    CompareResultBoxes(Form(), core, "mark");
    if (results) {
      QCOMPARE(Box(Form(), 144)->text(), QString("mark"));         // Ghost: Rank 0, decided
      QCOMPARE(Box(Form(), 152)->text(), QString("Harbor City"));  // decided, shown by the reload
    }
    QCOMPARE(window_state, core.EndState);
    QVERIFY(window_tables == core.EndTables);
    QVERIFY(fixture_->Errors.Shown().empty());
    // Only result boxes and the rows the reload rewrote changed.
    QCOMPARE(boxes_after.at("Edit10"), seed);
    for (int k = 1; k <= 64; ++k) {
      QCOMPARE(boxes_after.at(QString::fromStdString(BoxName(RowBoxes(k).Name))),
               TextOfBytes(NameOf(Teams[k])));
    }
    QCOMPARE(boxes_after.size(), boxes_before.size());
  }

  // Without the file a Run plays on the standing tables: after a full Run
  // only the Final Four, finalist and champion boxes are drawn again.
  void secondRunWithoutFileRedrawsOnlyTheLaterBoxes() {
    WriteFile("brackets.txt", SampleBracket());
    StartQuietly();
    ClickRun();
    QVERIFY(std::remove("brackets.txt") == 0);
    MarkResultBoxes(Form(), "mark");
    const TTablesSnapshot start = CaptureTables();
    RandomState = 2024;
    ClickRun();
    const std::uint32_t window_state = RandomState;
    const TTablesSnapshot window_tables = CaptureTables();

    const TCoreRun core = RunCore(2024, start, "0");
    const std::map<TSlot, std::string>& shown = core.Shown;
    QCOMPARE(shown.size(), std::size_t{7});
    for (const auto& [slot, name] : shown) {
      QVERIFY(slot.first == TTableId::FinalFour || slot.first == TTableId::Finalists ||
              slot.first == TTableId::Champion);
      QVERIFY(!name.empty());
    }
    CompareResultBoxes(Form(), core, "mark");
    QCOMPARE(window_state, core.EndState);
    QVERIFY(window_tables == core.EndTables);
  }

  // From a start without the file the first Run gives every box the empty
  // text: all 63 games between empty records.
  void firstRunWithoutFileEmptiesEveryResultBox() {
    StartQuietly();
    MarkResultBoxes(Form(), "mark");
    ClickRun();
    for (const TSlot& slot : ResultSlots()) {
      QCOMPARE(Box(Form(), ResultBox(slot.first, slot.second))->text(), QString());
    }
    QCOMPARE(Last8[3].Wins, 3);
    QCOMPARE(Finalists[2].Wins, 5);
  }

  // The Run button's handler runs guarded however the click arrives. click()
  // emits the signal directly, past the application's backstop in notify, so
  // only the guard on the button's connection keeps the error from leaving
  // the click: the error box is shown and the call returns normally.
  void runButtonHandlerIsGuarded_data() {
    QTest::addColumn<bool>("read_error");  // else a record without a chance
    QTest::addColumn<QString>("message");
    QTest::newRow("read error in the reload") << true << "I/O error 1005.";
    QTest::newRow("record without a chance") << false << "Floating point division by zero.";
  }
  void runButtonHandlerIsGuarded() {
    QFETCH(bool, read_error);
    QFETCH(QString, message);
    if (read_error) {
      WriteFile("brackets.txt", SampleBracket());
    } else {
      WriteRoster(20);
      bool ok = false;
      LoadRoster("roster", ok);
      QVERIFY(ok);
    }
    StartQuietly();
    FailingFileApi failing(FailingFileApi::Op::Read, 1, EIO);
    std::optional<TScopedFileApi> installed;
    if (read_error) installed.emplace(failing);
    bool escaped = false;
    try {
      Control<QPushButton>(Form(), "Button2")->click();
    } catch (...) {
      escaped = true;
    }
    QVERIFY2(!escaped, "the error left the Run button's handler unguarded");
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Text, message);
  }

  // A read error in the reload: the draws of the seed are made, no box
  // changes, the error is shown, and the next Run works.
  void readErrorInTheReloadIsShown() {
    WriteFile("brackets.txt", SampleBracket());
    StartQuietly();
    MarkResultBoxes(Form(), "mark");
    const auto before = AllBoxTexts(Form());
    FailingFileApi failing(FailingFileApi::Op::Read, 1, EIO);
    SetFileApi(&failing);
    RandomState = 0;
    ClickRun();
    QCOMPARE(RandomState, 1u);  // the one draw of seed "0", no game
    QCOMPARE(AllBoxTexts(Form()), before);
    QVERIFY(IsZeroRecord(Teams[1]));
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Caption, QString("run_test"));
    QCOMPARE(fixture_->Errors.Shown()[0].Text, QString("I/O error 1005."));

    SetFileApi(nullptr);
    ClickRun();
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QVERIFY(Box(Form(), 9)->text() != "mark");
  }

  // A roster record with Wins -31 has no chance: the Run ends at its first
  // game, the games before it keep their boxes, and the error is shown.
  void divisionByZeroEndsTheRunAtThatGame() {
    WriteRoster(20);
    bool ok = false;
    LoadRoster("roster", ok);
    QVERIFY(ok);
    StartQuietly();
    MarkResultBoxes(Form(), "mark");
    const TTablesSnapshot start = CaptureTables();
    RandomState = 5;
    ClickRun();

    const TCoreRun core = RunCore(5, start, "0");
    QCOMPARE(core.Error, std::string("Floating point division by zero"));
    QCOMPARE(core.Shown.size(), std::size_t{16});  // South's 15 games and East's first
    CompareResultBoxes(Form(), core, "mark");
    QCOMPARE(Box(Form(), ResultBox(TTableId::Last32, 9))->text(), QString("Roster 17"));
    QCOMPARE(Box(Form(), ResultBox(TTableId::Last32, 10))->text(), QString("mark"));
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Caption, QString("run_test"));
    QCOMPARE(fixture_->Errors.Shown()[0].Text, QString("Floating point division by zero."));
  }

  // The real box: critical, one OK button, captioned with the program's file
  // name. Closing it raises no second activation and the loop goes on.
  void errorBoxIsARealCriticalMessageBox() {
    WriteFile("brackets.txt", SampleBracket());
    StartQuietly();
    WriteFile("brackets.txt", "Changed Field,1,1,1,\r\n");
    SetErrorPresenter({});
    FailingFileApi failing(FailingFileApi::Op::Read, 1, EIO);
    SetFileApi(&failing);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool closed = false;
    std::function<void()> close_box = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        QTimer::singleShot(10, close_box);
        return;
      }
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(QMessageBox::Ok)->click();
      closed = true;
    };
    QTimer::singleShot(0, close_box);
    ClickRun();  // returns once the box is closed

    QVERIFY(closed);
    QCOMPARE(title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    QCOMPARE(title, QString("run_test"));
    QCOMPARE(text, QString("I/O error 1005."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QTest::qWait(50);
    QCOMPARE(Box(Form(), 80)->text(), QString("Harbor City"));  // no reload after the box
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
};

QUINTREL_UI_TEST_MAIN(RunTest)
#include "run_test.moc"
