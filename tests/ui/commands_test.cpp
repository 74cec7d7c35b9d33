// The commands no control raises, on the real window: loading the roster
// shows the team rows and nothing else, a saved bracket reloads with its
// results decided, only the two saving commands write a file, and every
// command's input/output error is shown by the default error handler.
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/tables.h"
#include "storage/bracket_file.h"
#include "test_support.h"
#include "ui/box_text.h"
#include "ui/control_map.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

TTeam FileRecord(int k) {
  return Record("File " + std::to_string(k), (k - 1) % 16 + 1, 10 + k % 20, k % 7);
}
TTeam HeldRecord(int k) { return Record("Held " + std::to_string(k), 16 - (k - 1) % 16, 39, 0); }

// The first `bytes` bytes of a roster of FileRecord 1..64.
std::string RosterBytes(std::size_t bytes) {
  std::string image;
  for (int k = 1; k <= kTeamCount; ++k) {
    const TTeam team = FileRecord(k);
    image.append(reinterpret_cast<const char*>(&team), sizeof team);
  }
  return image.substr(0, bytes);
}

std::string TeamsImage() {
  return std::string(reinterpret_cast<const char*>(&Teams[1]), sizeof(TTeam) * kTeamCount);
}

// Passes every call to the operating system and counts those that could
// change a file: creating, writing, renaming, removing, opening to replace.
class TWriteCounter : public ForwardingFileApi {
 public:
  int Writes() const { return writes_; }

 protected:
  int BeforeCall(TCall call) override {
    switch (call) {
      case TCall::OpenWriteExisting:
      case TCall::CreateNew:
      case TCall::Write:
      case TCall::Rename:
      case TCall::Remove: ++writes_; break;
      default: break;
    }
    return 0;
  }

 private:
  int writes_ = 0;
};

using TCommand = void (TForm1::*)();

const std::map<QString, TCommand> kCommands = {{"Button1Click", &TForm1::Button1Click},
                                               {"Button3Click", &TForm1::Button3Click},
                                               {"Button5Click", &TForm1::Button5Click},
                                               {"Button6Click", &TForm1::Button6Click}};

}  // namespace

class CommandsTest : public TWindowTest {
  Q_OBJECT

 private:
  // Teams and the rows hold HeldRecord, a valid field; the result tables
  // hold one decided slot and every result box "mark".
  void HoldField() {
    for (int k = 1; k <= kTeamCount; ++k) Teams[k] = HeldRecord(k);
    Form().ShowAllTeams();
    Last32[1] = Record("Held winner", 1, 30, 2);
    MarkResultBoxes(Form(), "mark");
  }

  // Every Last32 and Last16 slot decided, as the Run had played it, and
  // shown in its box.
  void CheckEarlyRoundsDecided(const std::vector<TTeam>& played) {
    for (int j = 1; j <= Last32.kSlots + Last16.kSlots; ++j) {
      const bool early = j <= Last32.kSlots;
      const TTableId table = early ? TTableId::Last32 : TTableId::Last16;
      const int slot = early ? j : j - Last32.kSlots;
      const TTeam& record = early ? Last32[slot] : Last16[slot];
      QVERIFY(record.Wins != 0);
      QVERIFY2(SameBytes(record, played[static_cast<std::size_t>(j - 1)]),
               qPrintable(QString::number(j)));
      QCOMPARE(Box(Form(), ResultBox(table, slot))->text(), TextOfBytes(NameOf(record)));
    }
  }

 private slots:

  // A roster of 40 records: rows 1..40 from the file, 41..64 from Teams as
  // it stood, every one rewritten; results untouched.
  void rosterLoadRewritesEveryRowButNoResultBox() {
    HoldField();
    MarkRowBoxes(Form(), "x");
    WriteFile("roster.dat", RosterBytes(40 * sizeof(TTeam)));
    Form().Button3Click();
    for (int k = 1; k <= kTeamCount; ++k) {
      const TTeam expected = k <= 40 ? FileRecord(k) : HeldRecord(k);
      QVERIFY(SameBytes(Teams[k], expected));
      QCOMPARE(RowTexts(Form(), k),
               (QStringList{TextOfBytes(NameOf(expected)), QString::number(expected.Rank),
                            QString::number(expected.Wins), QString::number(expected.Losses)}));
    }
    for (int j = 1; j <= Last32.kSlots; ++j) {
      QCOMPARE(Box(Form(), ResultBox(TTableId::Last32, j))->text(), QString("mark"));
    }
    QVERIFY(SameBytes(Last32[1], Record("Held winner", 1, 30, 2)));
    QVERIFY(SameBytes(CurrentTeam, Teams[64]));
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // Neither file: both loads end silently, every table and box as it was.
  void loadsWithoutAFileChangeNothing() {
    HoldField();
    MarkRowBoxes(Form(), "x");
    const auto boxes = AllBoxTexts(Form());
    const std::string teams = TeamsImage();
    Form().Button3Click();
    Form().Button6Click();
    QCOMPARE(AllBoxTexts(Form()), boxes);
    QCOMPARE(TeamsImage(), teams);
    QVERIFY(SameBytes(Last32[1], Record("Held winner", 1, 30, 2)));
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // The bracket saved after a Run holds its first three rounds; the reload
  // finds every Last32 and Last16 slot decided and shows it, and the next
  // Run replays none of them.
  void bracketSavedAfterARunReloadsDecided() {
    WriteFile("brackets.txt", SampleBracket());
    Form().Button6Click();
    Form().Button2Click();
    std::vector<TTeam> played(&Last32[1], &Last32[1] + Last32.kSlots);
    played.insert(played.end(), &Last16[1], &Last16[1] + Last16.kSlots);
    const QString champion = Box(Form(), ResultBox(TTableId::Champion, 1))->text();
    Form().Button5Click();
    QVERIFY(fixture_->Errors.Shown().empty());

    ZeroAllTables();
    MarkResultBoxes(Form(), "mark");
    Form().Button6Click();
    CheckEarlyRoundsDecided(played);
    if (QTest::currentTestFailed()) return;
    QVERIFY(IsZeroRecord(Last8[1]));  // the file's Last8 lines are not read back
    QCOMPARE(Box(Form(), ResultBox(TTableId::Last8, 1))->text(), QString("mark"));

    Form().Button2Click();
    CheckEarlyRoundsDecided(played);
    QVERIFY(!champion.isEmpty());
  }

  // Activation, Runs, both loads, timer ticks and a failed entry pass write
  // nothing; only Button5Click writes brackets.txt and only a passing
  // Button1Click writes roster.dat.
  void onlyTheSavingCommandsWriteFiles() {
    const std::string bracket = SampleBracket();
    const std::string roster = RosterBytes(2048);
    WriteFile("brackets.txt", bracket);
    WriteFile("roster.dat", roster);
    TWriteCounter counter;
    TScopedFileApi scoped(counter);

    QVERIFY(ShowAndActivate(Form()));
    Form().Button2Click();
    Form().Button3Click();
    Form().Timer1Timer();
    Form().Button6Click();
    Form().Button2Click();
    Box(Form(), RowBoxes(33).Loss)->setText("-1");
    Form().Button1Click();
    QVERIFY(!EntryValid);
    QCOMPARE(counter.Writes(), 0);
    QCOMPARE(ReadFile("brackets.txt"), bracket);
    QCOMPARE(ReadFile("roster.dat"), roster);

    Form().Button5Click();
    QVERIFY(counter.Writes() > 0);
    QVERIFY(ReadFile("brackets.txt") != bracket);
    QCOMPARE(ReadFile("roster.dat"), roster);
    std::string reread = ReadFile("brackets.txt");
    QCOMPARE(std::count(reread.begin(), reread.end(), '\n'), std::ptrdiff_t{123});

    Box(Form(), RowBoxes(33).Loss)->setText("1");
    Form().Button1Click();
    QVERIFY(EntryValid);
    QCOMPARE(ReadFile("roster.dat"), TeamsImage());
    QCOMPARE(FolderEntries(), (std::vector<std::string>{"brackets.txt", "roster.dat"}));
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  void errorsAreShownByTheDefaultHandler_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rosterBytes");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    const auto none = static_cast<int>(FailingFileApi::Op::Any);
    const auto create = static_cast<int>(FailingFileApi::Op::Create);
    const auto write = static_cast<int>(FailingFileApi::Op::Write);
    const auto read = static_cast<int>(FailingFileApi::Op::Read);
    QTest::newRow("roster save refused")
        << "Button1Click" << 2048 << create << EACCES << "File access denied.";
    QTest::newRow("roster save, disk full")
        << "Button1Click" << 2048 << write << ENOSPC << "Disk full.";
    QTest::newRow("roster load, short file")
        << "Button3Click" << 2047 << none << 0 << "Read beyond end of file.";
    QTest::newRow("roster load, read fails")
        << "Button3Click" << 2048 << read << EIO << "I/O error 1005.";
    QTest::newRow("bracket save refused")
        << "Button5Click" << 2048 << create << EACCES << "File access denied.";
    QTest::newRow("bracket save, write fails")
        << "Button5Click" << 2048 << write << EIO << "I/O error 1005.";
    QTest::newRow("bracket reload, read fails")
        << "Button6Click" << 2048 << read << EIO << "I/O error 1005.";
  }
  // The error leaves the command, not the call; the message box shows it
  // once; no box changes and neither file is replaced.
  void errorsAreShownByTheDefaultHandler() {
    QFETCH(QString, command);
    QFETCH(int, rosterBytes);
    QFETCH(int, op);
    QFETCH(int, error);
    QFETCH(QString, text);
    const std::string bracket = SampleBracket();
    const std::string roster = RosterBytes(static_cast<std::size_t>(rosterBytes));
    WriteFile("brackets.txt", bracket);
    WriteFile("roster.dat", roster);
    HoldField();
    const auto boxes = AllBoxTexts(Form());
    // Op::Any with fail_at 0 never fails.
    FailingFileApi failing(static_cast<FailingFileApi::Op>(op), op == 0 ? 0 : 1, error);
    TScopedFileApi scoped(failing);

    (Form().*kCommands.at(command))();

    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Caption, QString("commands_test"));
    QCOMPARE(fixture_->Errors.Shown()[0].Text, text);
    QCOMPARE(AllBoxTexts(Form()), boxes);
    QCOMPARE(ReadFile("brackets.txt"), bracket);
    QCOMPARE(ReadFile("roster.dat"), roster);
    QCOMPARE(FolderEntries(), (std::vector<std::string>{"brackets.txt", "roster.dat"}));
    if (command == "Button1Click") QVERIFY(SameBytes(Teams[64], HeldRecord(64)));  // as entered
    if (command == "Button3Click") {
      QVERIFY(SameBytes(Teams[1], rosterBytes == 2047 ? FileRecord(1) : HeldRecord(1)));
      QVERIFY(SameBytes(Teams[64], HeldRecord(64)));  // the short record is not stored
    }
  }
};

QUINTREL_UI_TEST_MAIN(CommandsTest)
#include "commands_test.moc"
