// Display: tables into boxes, one way, through CurrentTeam; the Rank test on
// result slots; no box ever cleared; names shown byte for byte.
#include <QSet>

#include "data/tables.h"
#include "test_support.h"
#include "ui/box_text.h"
#include "ui/control_map.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

Q_DECLARE_METATYPE(TTeam)

class DisplayTest : public TWindowTest {
  Q_OBJECT

 private slots:

  // Slots the file does not fill show an empty name and "0" three times,
  // replacing what the boxes held.
  void partialFileShowsUnfilledSlotsAsZeros() {
    WriteFile("brackets.txt", "Alpha,1,30,3,\r\nBeta,16,17,15,\r\nGamma,8,22,10,\r\n");
    MarkRowBoxes(Form(), "x");
    Form().ReloadAndShow();
    QCOMPARE(RowTexts(Form(), 1), (QStringList{"Alpha", "1", "30", "3"}));
    QCOMPARE(RowTexts(Form(), 3), (QStringList{"Gamma", "8", "22", "10"}));
    for (int k = 4; k <= 64; ++k) QCOMPARE(RowTexts(Form(), k), (QStringList{"", "0", "0", "0"}));
  }

  void numbersAreFormattedAsStored_data() {
    QTest::addColumn<TTeam>("team");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("negative rank, zero wins")
        << Record("A", -3, 0, 2) << QStringList{"A", "-3", "0", "2"};
    QTest::newRow("extremes") << Record("", 2147483647, -2147483647 - 1, 0)
                              << QStringList{"", "2147483647", "-2147483648", "0"};
    QTest::newRow("18-character name") << Record("Abcdefghijklmnopqr", 16, 39, 39)
                                       << QStringList{"Abcdefghijklmnopqr", "16", "39", "39"};
  }
  void numbersAreFormattedAsStored() {
    QFETCH(TTeam, team);
    QFETCH(QStringList, texts);
    Teams[40] = team;
    Form().ShowTeamSlot(40);
    QCOMPARE(RowTexts(Form(), 40), texts);
    QCOMPARE(Box(Form(), RowBoxes(40).Name)->cursorPosition(), 0);  // a long name shows its start
    QVERIFY(SameBytes(CurrentTeam, team));
  }

  // The Rank alone decides whether a result slot is shown; only its name is.
  void roundSlotRankTest_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("slot");
    QTest::addColumn<TTeam>("team");
    QTest::addColumn<QString>("shown");
    const auto l32 = static_cast<int>(TTableId::Last32);
    const auto l16 = static_cast<int>(TTableId::Last16);
    QTest::newRow("rank 0 with name and wins") << l32 << 3 << Record("Ghost", 0, 5, 1) << "old";
    QTest::newRow("rank 0, all zero") << l16 << 1 << Record("", 0, 0, 0) << "old";
    QTest::newRow("bottom of South round 1") << l32 << 8 << Record("Cedar", 4, 0, 0) << "Cedar";
    QTest::newRow("empty name, rank set") << l16 << 4 << Record("", 7, 1, 0) << "";
    QTest::newRow("negative rank") << l16 << 16 << Record("Neg", -3, 0, 0) << "Neg";
  }
  void roundSlotRankTest() {
    QFETCH(int, table);
    QFETCH(int, slot);
    QFETCH(TTeam, team);
    QFETCH(QString, shown);
    const auto id = static_cast<TTableId>(table);
    QLineEdit* box = Box(Form(), ResultBox(id, slot));
    box->setText("old");
    TableRecords(id)[static_cast<std::size_t>(slot - 1)] = team;
    Form().ShowRoundSlot(id, slot);
    QCOMPARE(box->text(), shown);
    QVERIFY(SameBytes(CurrentTeam, team));
  }

  // A reload from a file without results leaves every result box as it was;
  // one with results shows the Last32 and Last16 slots whose Rank is set.
  void reloadShowsOnlyRankedResults() {
    MarkResultBoxes(Form(), "prev");
    WriteFile("brackets.txt", SampleBracket());
    Form().ReloadAndShow();
    for (TTableId table : kAllTables) {
      if (table == TTableId::Teams) continue;
      for (int k = 1; k <= TableSlots(table); ++k) {
        QCOMPARE(Box(Form(), ResultBox(table, k))->text(), QString("prev"));
      }
    }
    QCOMPARE(Box(Form(), 80)->text(), QString("Harbor City"));

    std::string file = SampleBracket();
    file += "Harbor City,1,31,1,\r\n";  // Last32 slot 1
    file += "Nobody,0,1,0,\r\n";        // Last32 slot 2: Rank 0, not shown
    WriteFile("brackets.txt", file);
    Form().ReloadAndShow();
    QCOMPARE(Box(Form(), 144)->text(), QString("Harbor City"));
    QCOMPARE(Box(Form(), 145)->text(), QString("prev"));
    QVERIFY(SameBytes(CurrentTeam, Last16[16]));
  }

  // Without the file nothing changes: tables, boxes and CurrentTeam.
  void missingFileChangesNothing() {
    Teams[1] = Record("Kept", 1, 20, 5);
    Last32[1] = Record("Kept", 1, 21, 5);
    const TTeam current = Record("Transit", 2, 2, 2);
    CurrentTeam = current;
    MarkResultBoxes(Form(), "prev");
    MarkRowBoxes(Form(), "row");
    const auto before = AllBoxTexts(Form());
    Form().ReloadAndShow();
    QCOMPARE(AllBoxTexts(Form()), before);
    QVERIFY(SameBytes(Teams[1], Record("Kept", 1, 20, 5)));
    QVERIFY(SameBytes(Last32[1], Record("Kept", 1, 21, 5)));
    QVERIFY(SameBytes(CurrentTeam, current));
  }

  // Every byte of a name is one character of the Windows code page, and
  // reads back as the same byte.
  void namesRoundTripByteForByte() {
    const std::string name = "Caf\xe9 \x80\x81\x93\x9f\xa0\xff\x01Z";
    WriteFile("brackets.txt", name + ",3,20,9,\r\n");
    Form().ReloadAndShow();
    const QString text = Box(Form(), 80)->text();
    QCOMPARE(text, QString::fromUtf8("Caf\u00e9 \u20ac\u0081\u201c\u0178\u00a0\u00ff\u0001Z"));
    QCOMPARE(BytesOfText(text), name);
    QCOMPARE(NameOf(Teams[1]), std::string_view(name));
  }

  // All 256 bytes, each as one distinct character, come back as themselves.
  void everyByteRoundTripsThroughBoxText() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const QString text = TextOfBytes(bytes);
    QCOMPARE(text.size(), qsizetype{256});
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), qsizetype{256});
    QCOMPARE(text.at(0x80), QChar(0x20AC));  // the euro sign
    QCOMPARE(text.at(0x81), QChar(0x81));    // unassigned: its own control character
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    QCOMPARE(BytesOfText(text), bytes);
  }

  // What the user typed into a Loss box goes at the next successful reload.
  void typedTextIsReplacedByTheNextReload() {
    WriteFile("brackets.txt", SampleBracket());
    Form().ReloadAndShow();
    QLineEdit* loss = Box(Form(), RowBoxes(20).Loss);
    const QString shown = loss->text();
    QTest::keyClick(loss, Qt::Key_End);
    QTest::keyClicks(loss, "9");
    QCOMPARE(loss->text(), shown + "9");
    Form().ReloadAndShow();
    QCOMPARE(loss->text(), shown);
  }

  void showAllTeamsLeavesTheLastSlotInTransit() {
    for (int k = 1; k <= 64; ++k) Teams[k] = Record("T", k % 16 + 1, k, 64 - k);
    Form().ShowAllTeams();
    QVERIFY(SameBytes(CurrentTeam, Teams[64]));
    QCOMPARE(RowTexts(Form(), 17), (QStringList{"T", "2", "17", "47"}));
  }
};

QUINTREL_UI_TEST_MAIN(DisplayTest)
#include "display_test.moc"
