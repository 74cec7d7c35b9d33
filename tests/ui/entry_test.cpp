// Entry validation on the real window: every number text against its range,
// reading that stops at the first failure while names are still copied, the
// silver box, and the roster written only by a pass where every row passed.
#include <QTabWidget>
#include <cstring>

#include "data/tables.h"
#include "test_support.h"
#include "ui/box_text.h"
#include "ui/control_map.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

constexpr int kSlot = 20;  // "East" row 4: Edit143, Edit178, Edit179, Edit180

enum TField { RankField, WinsField, LossField };

// A valid field: every number inside its range, each slot distinct.
TTeam ValidRecord(int k) {
  return Record("Team " + std::to_string(k), (k - 1) % 16 + 1, 10 + k % 20, k % 7);
}

// The record a pass stores for a row whose reading stopped before `field`.
TTeam StoredUpTo(int k, int fields_read) {
  TTeam team = ValidRecord(k);
  if (fields_read < 1) team.Rank = 0;
  if (fields_read < 2) team.Wins = 0;
  if (fields_read < 3) team.Losses = 0;
  return team;
}

int NumberBox(int k, int field) {
  const TRowBoxes& row = RowBoxes(k);
  return field == RankField ? row.Rank : field == WinsField ? row.Wins : row.Loss;
}

QColor Background(QLineEdit* box) { return box->palette().color(QPalette::Base); }

// What an edit box shows behind its text when it is created.
QColor WindowColour() { return QLineEdit().palette().color(QPalette::Base); }

const QColor kSilver(192, 192, 192);

std::string RosterImage(const TTeam* records, int count) {
  return std::string(reinterpret_cast<const char*>(records), sizeof(TTeam) * count);
}

}  // namespace

class EntryTest : public TWindowTest {
  Q_OBJECT

 private:
  QLineEdit* NumberBoxOf(int k, int field) { return Box(Form(), NumberBox(k, field)); }

  // Every row of the window shows a valid record.
  void ShowValidField() {
    for (int k = 1; k <= kTeamCount; ++k) Teams[k] = ValidRecord(k);
    Form().ShowAllTeams();
    for (int k = 1; k <= kTeamCount; ++k) Teams[k] = TTeam{};
  }

  // The number boxes painted silver, by name.
  QStringList SilverBoxes() {
    QStringList silver;
    for (int k = 1; k <= kTeamCount; ++k) {
      for (int field : {RankField, WinsField, LossField}) {
        QLineEdit* box = NumberBoxOf(k, field);
        const QColor colour = Background(box);
        if (colour == kSilver) {
          silver << box->objectName();
        } else if (colour != WindowColour()) {
          silver << box->objectName() + " has another colour";
        }
      }
    }
    return silver;
  }

 private slots:
  void init() {
    TWindowTest::init();
    QVERIFY(WindowColour() != kSilver);
  }

  void numberTexts_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    struct TCase {
      const char* Name;
      TField Field;
      const char* Text;
      bool Valid;
      int Value;
    };
    const TCase cases[] = {
        {"rank 1", RankField, "1", true, 1},
        {"rank 16", RankField, "16", true, 16},
        {"rank 0", RankField, "0", false, 0},
        {"rank 17", RankField, "17", false, 0},
        {"rank 16.4 tested before rounding", RankField, "16.4", false, 0},
        {"rank 15.5 rounds to 16", RankField, "15.5", true, 16},
        {"rank 2.5 rounds to even 2", RankField, "2.5", true, 2},
        {"rank 1.5 rounds to even 2", RankField, "1.5", true, 2},
        {"empty rank", RankField, "", false, 0},
        {"lone point is no rank", RankField, ".", false, 0},
        {"rank of spaces", RankField, "  ", false, 0},
        {"wins 0.7 tested before rounding", WinsField, "0.7", false, 0},
        {"wins 0", WinsField, "0", false, 0},
        {"wins 39", WinsField, "39", true, 39},
        {"wins 39.2", WinsField, "39.2", false, 0},
        {"empty wins", WinsField, "", false, 0},
        {"leading spaces", WinsField, "   7", true, 7},
        {"trailing space", WinsField, "7 ", false, 0},
        {"exponent", WinsField, "1e1", true, 10},
        {"plus sign", WinsField, "+5", true, 5},
        {"decimal comma", WinsField, "2,5", false, 0},
        {"tab before the digits", WinsField, "\t7", false, 0},
        {"too large for a double", WinsField, "1e400", false, 0},
        {"empty loss is 0", LossField, "", true, 0},
        {"loss 0", LossField, "0", true, 0},
        {"loss -0", LossField, "-0", true, 0},
        {"loss 40", LossField, "40", false, 0},
        {"loss -1", LossField, "-1", false, 0},
        {"lone point is 0 losses", LossField, ".", true, 0},
        {"loss of spaces", LossField, " ", false, 0},
        {"loss too large for a double", LossField, "-1e400", false, 0},
    };
    for (const TCase& c : cases) {
      QTest::newRow(c.Name) << static_cast<int>(c.Field) << QString(c.Text) << c.Valid << c.Value;
    }
  }
  // The box under test was left silver by an earlier pass: this pass paints
  // it window before its check, and silver again only when the text fails.
  void numberTexts() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    ShowValidField();
    QLineEdit* box = NumberBoxOf(kSlot, field);
    box->setText("x");
    Form().Button1Click();
    QCOMPARE(Background(box), kSilver);

    box->setText(text);
    Form().Button1Click();
    QCOMPARE(EntryValid, valid);
    QCOMPARE(Background(box), valid ? WindowColour() : kSilver);
    QCOMPARE(SilverBoxes().size(), valid ? 0 : 1);
    QCOMPARE(box->text(), text);  // nothing is redisplayed
    QCOMPARE(QFile::exists("roster.dat"), valid);

    TTeam expected = StoredUpTo(kSlot, valid ? 3 : field);
    expected.*(field == RankField   ? &TTeam::Rank
               : field == WinsField ? &TTeam::Wins
                                    : &TTeam::Losses) = value;
    QVERIFY(SameBytes(Teams[kSlot], expected));
    QVERIFY(SameBytes(Teams[kSlot + 1], StoredUpTo(kSlot + 1, valid ? 3 : 0)));
    if (valid) QCOMPARE(ReadFile("roster.dat"), RosterImage(&Teams[1], kTeamCount));
  }

  // The first failure in the Wins box of slot 20: the slots before it whole,
  // slot 20 its name and rank, the later ones their names; one silver box;
  // no file; every box still shows what it showed.
  void firstFailureInSlot20Wins() {
    ShowValidField();
    NumberBoxOf(kSlot, WinsField)->setText("0");
    NumberBoxOf(kSlot + 5, RankField)->setText("99");  // never read
    const auto texts = AllBoxTexts(Form());
    Form().Button1Click();

    for (int k = 1; k < kSlot; ++k)
      QVERIFY2(SameBytes(Teams[k], ValidRecord(k)), qPrintable(QString::number(k)));
    QVERIFY(SameBytes(Teams[kSlot], StoredUpTo(kSlot, 1)));
    for (int k = kSlot + 1; k <= kTeamCount; ++k) {
      QVERIFY2(SameBytes(Teams[k], StoredUpTo(k, 0)), qPrintable(QString::number(k)));
    }
    QCOMPARE(SilverBoxes(), QStringList{"Edit179"});
    QVERIFY(!EntryValid);
    QCOMPARE(AllBoxTexts(Form()), texts);
    QVERIFY(FolderEntries().empty());
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // A silver box turns back only when a later pass reaches it with every
  // number before it valid.
  void silverBoxWaitsForAPassThatReachesIt() {
    ShowValidField();
    NumberBoxOf(30, LossField)->setText("40");
    Form().Button1Click();
    QCOMPARE(SilverBoxes(), QStringList{"Edit210"});

    NumberBoxOf(30, LossField)->setText("3");
    NumberBoxOf(10, RankField)->setText("0");
    Form().Button1Click();
    QCOMPARE(SilverBoxes(), (QStringList{"Edit123", "Edit210"}));

    NumberBoxOf(10, RankField)->setText("10");
    NumberBoxOf(30, WinsField)->setText("");  // stops row 30 before its Loss box
    Form().Button1Click();
    QCOMPARE(SilverBoxes(), (QStringList{"Edit209", "Edit210"}));

    NumberBoxOf(30, WinsField)->setText("1");
    Form().Button1Click();
    QCOMPARE(SilverBoxes(), QStringList{});
    QVERIFY(EntryValid);
    QCOMPARE(Teams[30].Losses, 3);
    QCOMPARE(ReadFile("roster.dat").size(), std::size_t{2048});
  }

  // Names are never validated: taken byte for byte, spaces kept, cut to 18;
  // the record is cleared first, so bytes a loaded record carried are gone.
  // A character the code page cannot hold is stored as "?", one per
  // character, also for one outside the 16-bit range (two UTF-16 units).
  void namesAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("longer than 18")
        << QString("Abcdefghijklmnopqrstuv") << QByteArray("Abcdefghijklmnopqr");
    QTest::newRow("spaces kept") << QString("  Two  Spaces ") << QByteArray("  Two  Spaces ");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("bytes above 127")
        << TextOfBytes("Caf\xe9 \x80\x81\xff") << QByteArray("Caf\xe9 \x80\x81\xff");
    QTest::newRow("code page characters typed")
        << QString::fromUtf8("\u20ac \u201cQ\u201d \u00e9") << QByteArray("\x80 \x93Q\x94 \xe9");
    QTest::newRow("beyond the code page")
        << QString::fromUtf8("A\u03a9B\U0001F600C\u0080") << QByteArray("A?B?C?");
  }
  void namesAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    ShowValidField();
    std::memset(&Teams[64], 0xAB, sizeof(TTeam));
    Box(Form(), RowBoxes(64).Name)->setText(typed);
    Form().Button1Click();
    TTeam expected = ValidRecord(64);
    std::memset(expected.NameChars, 0, sizeof expected.NameChars);
    SetName(expected, stored.toStdString());
    QVERIFY(SameBytes(Teams[64], expected));
    QCOMPARE(ReadFile("roster.dat").substr(63 * sizeof(TTeam)), RosterImage(&expected, 1));
  }

  // The boxes display wrote, read-only ones included, read back into the
  // same records: a loaded field saves as the records the file gave.
  void displayedFieldReadsBackUnchanged() {
    WriteFile("brackets.txt", SampleBracket());
    Form().ReloadAndShow();
    TTeam loaded[kTeamCount];
    std::memcpy(loaded, &Teams[1], sizeof loaded);
    MarkResultBoxes(Form(), "mark");
    Form().Button1Click();
    QVERIFY(EntryValid);
    QCOMPARE(RosterImage(&Teams[1], kTeamCount), RosterImage(loaded, kTeamCount));
    QCOMPARE(ReadFile("roster.dat"), RosterImage(loaded, kTeamCount));
    QCOMPARE(Box(Form(), ResultBox(TTableId::Last32, 1))->text(), QString("mark"));
  }

  // Typed with the keyboard where the window accepts it; the read-only Rank
  // and "South" Wins boxes keep the text display wrote, and are read too.
  void typedEntries() {
    ShowValidField();
    QVERIFY(ShowAndActivate(Form()));
    QLineEdit* south_wins = NumberBoxOf(1, WinsField);
    QLineEdit* south_loss = NumberBoxOf(1, LossField);
    QLineEdit* east_rank = NumberBoxOf(kSlot, RankField);
    QLineEdit* east_wins = NumberBoxOf(kSlot, WinsField);
    QLineEdit* east_loss = NumberBoxOf(kSlot, LossField);

    auto type = [](QLineEdit* box, const QString& keys) {
      box->setFocus();
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(box, keys);
    };
    type(south_wins, "3");
    type(south_loss, "12");
    Control<QTabWidget>(Form(), "PageControl1")->setCurrentIndex(1);
    type(east_rank, "9");
    type(east_wins, "38.5");
    type(east_loss, "");
    QTest::keyClick(east_loss, Qt::Key_Backspace);
    QCOMPARE(south_wins->text(), QString::number(ValidRecord(1).Wins));
    QCOMPARE(east_rank->text(), QString::number(ValidRecord(kSlot).Rank));
    QCOMPARE(south_loss->text(), QString("12"));
    QCOMPARE(east_wins->text(), QString("38.5"));
    QCOMPARE(east_loss->text(), QString());

    Form().Button1Click();
    QVERIFY(EntryValid);
    QCOMPARE(Teams[1].Wins, ValidRecord(1).Wins);
    QCOMPARE(Teams[1].Losses, 12);
    QCOMPARE(Teams[kSlot].Rank, ValidRecord(kSlot).Rank);
    QCOMPARE(Teams[kSlot].Wins, 38);
    QCOMPARE(Teams[kSlot].Losses, 0);

    type(east_loss, "4O");
    Form().Button1Click();
    QCOMPARE(SilverBoxes(), QStringList{"Edit180"});
  }
};

QUINTREL_UI_TEST_MAIN(EntryTest)
#include "entry_test.moc"
