// The window as the user meets it: every box where the layout puts it, the
// control map's irregular names, which boxes take typing, fonts, colours and
// the order Tab walks.
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <set>

#include "data/error.h"
#include "ui/control_map.h"
#include "ui/window_font.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

// Turns a box number into its object name through BoxName, as a QString, so it compares directly
// with Qt object names in the parent map and the tab walk.
QString BoxText(int number) { return QString::fromStdString(BoxName(number)); }

// Region 1 gives "TabSheet1"; regions run 1 to 4, in the tab order South, East, West, Mid West
// that windowAndTabs checks.
QString SheetOfRegion(int region) { return QStringLiteral("TabSheet%1").arg(region); }

// The expected tab order of a region's tab, from the rule: Name boxes top to
// bottom, then Rank, Wins, Loss row by row, then the round columns; on
// "South" row 16, round-1 box 8 and round-2 box 4 come after everything else.
QStringList RegionTabOrder(int region) {
  // Slots of a region are first + 1 to first + 16; for region 3 that is slots 33 to 48.
  const int first = (region - 1) * 16;
  // The four lists are joined only at the end, so each group follows the whole of the one before;
  // late gathers the South boxes that Tab reaches last.
  QStringList names, numbers, results, late;
  for (int r = 1; r <= 16; ++r) {
    const TRowBoxes& row = RowBoxes(first + r);
    // Only South row 16 (slot 16) is deferred: its Name box goes to late, then its Rank, Wins and
    // Loss boxes, in that order.
    const bool deferred = region == 1 && r == 16;
    (deferred ? late : names) << BoxText(row.Name);
    (deferred ? late : numbers) << BoxText(row.Rank) << BoxText(row.Wins) << BoxText(row.Loss);
  }
  // Each results table with its boxes per region: Last32 has 32 boxes, 8 to a region; Last16 has 4
  // to a region; Last8 has 2.
  const std::pair<TTableId, int> columns[] = {
      {TTableId::Last32, 8}, {TTableId::Last16, 4}, {TTableId::Last8, 2}};
  for (const auto& [table, count] : columns) {
    for (int i = 1; i <= count; ++i) {
      // Only on South, the last box of the Last32 column (i = 8) and of the Last16 column (i = 4)
      // is deferred; Last8 never is. For region 1, late ends up as Edit1 to Edit4 (row 16), then
      // Edit5 (Last32 slot 8) and Edit6 (Last16 slot 4).
      const bool deferred = region == 1 && i == count && table != TTableId::Last8;
      (deferred ? late : results) << BoxText(ResultBox(table, (region - 1) * count + i));
    }
  }
  // Every region gives 16 names, 48 number boxes and 14 result boxes, 78 in all; tabOrder checks
  // that count.
  return names + numbers + results + late;
}

}  // namespace

// Each private slot is one Qt Test case. A slot with a _data twin runs once for each row that twin
// adds, and it reads that row's columns through QFETCH.
class LayoutTest : public TWindowTest {
  Q_OBJECT

 private slots:

  // Each row is a slot number and its Name, Rank, Wins and Loss box numbers. South row 16 owns
  // boxes 1 to 4, out of step with its neighbours.
  void controlMapEdgeCases_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("boxes");
    QTest::newRow("South row 16") << 16 << QList<int>{1, 2, 3, 4};
    QTest::newRow("South row 15") << 15 << QList<int>{95, 138, 139, 140};
    QTest::newRow("South row 1") << 1 << QList<int>{80, 96, 97, 98};
    QTest::newRow("East row 1") << 17 << QList<int>{94, 169, 170, 171};
    QTest::newRow("East row 5") << 21 << QList<int>{151, 181, 182, 183};
    QTest::newRow("West row 16") << 48 << QList<int>{326, 372, 373, 374};
    QTest::newRow("Mid West row 16") << 64 << QList<int>{405, 451, 452, 453};
  }
  void controlMapEdgeCases() {
    QFETCH(int, slot);
    QFETCH(QList<int>, boxes);
    const TRowBoxes& row = RowBoxes(slot);
    QCOMPARE((QList<int>{row.Name, row.Rank, row.Wins, row.Loss}), boxes);
  }

  // The builder files each box by the number in its name: only a name BoxName
  // writes for a box of the window is accepted, anything else is refused with
  // a message naming the box instead of reaching past the box array.
  void boxNamesAreCheckedBeforeUse_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("above the highest box") << "Edit469";
    // A run of digits too large for int must be refused, not wrapped into a box number.
    QTest::newRow("far above, past int") << "Edit99999999999999999999";
    QTest::newRow("box 0") << "Edit0";
    // The digits read 10, but the name is refused because only the exact form BoxName writes is
    // accepted.
    QTest::newRow("leading zero") << "Edit010";
    QTest::newRow("no number") << "Edit";
    QTest::newRow("trailing letters") << "Edit12x";
    QTest::newRow("sign") << "Edit-1";
    QTest::newRow("other prefix") << "Memo12";
    QTest::newRow("empty") << "";
  }
  void boxNamesAreCheckedBeforeUse() {
    QFETCH(QString, name);
    const std::string bytes = name.toStdString();
    try {
      BoxNumberOf(bytes);
      // Reaching this line means the name was accepted, which fails the row.
      QFAIL("accepted");
    } catch (const TError& error) {
      // The message quotes the name exactly as given. For "Edit0" it reads: Window layout: "Edit0"
      // is not a box name (Edit1 to Edit468).
      QCOMPARE(error.Kind(), TErrorKind::Layout);
      QCOMPARE(QString::fromStdString(error.Message()),
               "Window layout: \"" + name + "\" is not a box name (Edit1 to Edit468)");
    }
  }

  void everyBoxNameReadsBackAsItsNumber() {
    // This is a round trip over every box: the names BoxName writes must all pass the checks that
    // the refusal rows exercise.
    for (TBoxNumber number = 1; number <= kLastBoxNumber; ++number) {
      QCOMPARE(BoxNumberOf(BoxName(number)), number);
    }
  }

  // The table is carried as an int so that the column needs no registered metatype;
  // resultMapEdgeCases casts it back.
  void resultMapEdgeCases_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("box");
    auto row = [](const char* name, TTableId table, int slot, int box) {
      QTest::newRow(name) << static_cast<int>(table) << slot << box;
    };
    row("Last32 1", TTableId::Last32, 1, 144);
    // Last32 slot 8 (box 5) and Last16 slot 4 (box 6) end South's columns; RegionTabOrder defers
    // these two boxes.
    row("Last32 8", TTableId::Last32, 8, 5);
    row("Last32 9", TTableId::Last32, 9, 217);
    row("Last32 32", TTableId::Last32, 32, 461);
    row("Last16 4", TTableId::Last16, 4, 6);
    row("Last16 5", TTableId::Last16, 5, 225);
    row("Last8 2", TTableId::Last8, 2, 157);
    row("Last8 8", TTableId::Last8, 8, 467);
    row("FinalFour 1", TTableId::FinalFour, 1, 158);
    row("FinalFour 2", TTableId::FinalFour, 2, 231);
    row("FinalFour 3", TTableId::FinalFour, 3, 389);
    row("FinalFour 4", TTableId::FinalFour, 4, 468);
    row("Finalists 1", TTableId::Finalists, 1, 7);
    row("Finalists 2", TTableId::Finalists, 2, 8);
    row("Champion", TTableId::Champion, 1, 9);
  }
  void resultMapEdgeCases() {
    QFETCH(int, table);
    QFETCH(int, slot);
    QFETCH(int, box);
    QCOMPARE(ResultBox(static_cast<TTableId>(table), slot), box);
  }

  // Each of the 319 boxes belongs to exactly one slot, the seed box to none,
  // and the window holds exactly those boxes and Edit10, each on the tab of
  // its slot's region (the last three rounds on the window itself).
  void mapIsTotalAndMatchesTheWindow() {
    // Maps each box's object name to the object name its parent widget must have.
    std::map<QString, QString> expected_parent;
    // emplace returns false on a name already present, so a box claimed by two slots fails the
    // test.
    auto claim = [&](int number, const QString& parent) {
      QVERIFY2(expected_parent.emplace(BoxText(number), parent).second,
               qPrintable(BoxText(number) + " belongs to two slots"));
    };
    for (int k = 1; k <= 64; ++k) {
      const TRowBoxes& row = RowBoxes(k);
      for (int number : {row.Name, row.Rank, row.Wins, row.Loss}) {
        // Slot k lies in region (k - 1) / 16 + 1; for example, slot 33 gives region 3, TabSheet3.
        claim(number, SheetOfRegion((k - 1) / 16 + 1));
      }
    }
    for (TTableId table : kAllTables) {
      if (table == TTableId::Teams) continue;
      // Tables of 8 or more boxes are split evenly over the four tabs. For Last8, count / 4 = 2,
      // so slot 5 gives (5 - 1) / 2 + 1 = 3, TabSheet3. FinalFour, Finalists and Champion have
      // fewer than 8 boxes and sit on Form1.
      const int count = TableSlots(table);
      for (int k = 1; k <= count; ++k) {
        const bool on_tab = count >= 8;
        claim(ResultBox(table, k),
              on_tab ? SheetOfRegion((k - 1) / (count / 4) + 1) : QStringLiteral("Form1"));
      }
    }
    // 64 rows × 4 boxes = 256, plus 32 + 16 + 8 + 4 + 2 + 1 = 63 result boxes, gives 319.
    QCOMPARE(expected_parent.size(), std::size_t{319});
    // The seed box is added only after the count, so it takes no slot but is still expected on
    // Form1.
    QVERIFY(!expected_parent.contains(BoxText(kSeedBox)));
    expected_parent[BoxText(kSeedBox)] = "Form1";

    const QList<QLineEdit*> edits =
        Form().findChildren<QLineEdit*>(QRegularExpression("^Edit\\d+$"));
    // Equal sizes, together with every found edit being in the map, mean the window holds exactly
    // the mapped boxes and none besides.
    QCOMPARE(static_cast<std::size_t>(edits.size()), expected_parent.size());
    for (QLineEdit* edit : edits) {
      QVERIFY2(expected_parent.contains(edit->objectName()), qPrintable(edit->objectName()));
      QCOMPARE(edit->parentWidget()->objectName(), expected_parent[edit->objectName()]);
      QCOMPARE(edit->height(), 21);
      QCOMPARE(edit->text(), edit == Form().Edit10 ? QString("0") : QString());
    }
  }

  // Rows and result columns stand where the row and column rules put them.
  void boxesFollowRowAndColumnRules() {
    for (int k = 1; k <= 64; ++k) {
      const TRowBoxes& row = RowBoxes(k);
      // The top is 24 times the row within its region. Slot 17 is row 1 and gives 24; slot 16
      // gives 384, Edit1's y in controlPlaces.
      const int top = 24 * ((k - 1) % 16 + 1);
      const std::pair<int, QRect> cells[] = {{row.Name, {8, top, 81, 21}},
                                             {row.Rank, {96, top, 25, 21}},
                                             {row.Wins, {128, top, 25, 21}},
                                             {row.Loss, {160, top, 25, 21}}};
      for (const auto& [number, rect] : cells) QCOMPARE(Box(Form(), number)->geometry(), rect);
    }
    // The i-th box of a region stands at y = Pitch × i − Offset. Last32 i = 8 gives 376 (Edit5);
    // Last16 i = 4 gives 352 (Edit6); Last8 i = 1 and i = 2 give 112 and 304 (Edit156 and
    // Edit157).
    const struct {
      TTableId Table;
      int Left, Width, Pitch, Offset;
    } columns[] = {{TTableId::Last32, 192, 65, 48, 8},
                   {TTableId::Last16, 264, 65, 96, 32},
                   {TTableId::Last8, 304, 73, 192, 80}};
    for (const auto& column : columns) {
      // 32, 16 and 8 boxes over four regions give 8, 4 and 2 boxes per region.
      const int per_region = TableSlots(column.Table) / 4;
      for (int k = 1; k <= TableSlots(column.Table); ++k) {
        // i restarts at 1 in each region, because each region's column lies on its own tab, with
        // the tab's own coordinates.
        const int i = (k - 1) % per_region + 1;
        QCOMPARE(Box(Form(), ResultBox(column.Table, k))->geometry(),
                 QRect(column.Left, column.Pitch * i - column.Offset, column.Width, 21));
      }
    }
  }

  void controlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Edit5") << "Edit5"
                           << "TabSheet1" << QRect(192, 376, 65, 21);
    QTest::newRow("Edit6") << "Edit6"
                           << "TabSheet1" << QRect(264, 352, 65, 21);
    QTest::newRow("Edit1") << "Edit1"
                           << "TabSheet1" << QRect(8, 384, 81, 21);
    QTest::newRow("Edit156") << "Edit156"
                             << "TabSheet1" << QRect(304, 112, 73, 21);
    QTest::newRow("Edit157") << "Edit157"
                             << "TabSheet1" << QRect(304, 304, 73, 21);
    // Edit158, Edit231, Edit389 and Edit468 are FinalFour slots 1 to 4, stacked 64 pixels apart on
    // Form1.
    QTest::newRow("Edit158") << "Edit158"
                             << "Form1" << QRect(408, 104, 81, 21);
    QTest::newRow("Edit231") << "Edit231"
                             << "Form1" << QRect(408, 168, 81, 21);
    QTest::newRow("Edit389") << "Edit389"
                             << "Form1" << QRect(408, 232, 81, 21);
    QTest::newRow("Edit468") << "Edit468"
                             << "Form1" << QRect(408, 296, 81, 21);
    QTest::newRow("Edit7") << "Edit7"
                           << "Form1" << QRect(488, 136, 89, 21);
    QTest::newRow("Edit8") << "Edit8"
                           << "Form1" << QRect(488, 264, 89, 21);
    QTest::newRow("Edit9") << "Edit9"
                           << "Form1" << QRect(568, 200, 81, 21);
    QTest::newRow("Edit10") << "Edit10"
                            << "Form1" << QRect(528, 424, 49, 21);
    QTest::newRow("Button2") << "Button2"
                             << "Form1" << QRect(496, 352, 75, 25);
    QTest::newRow("PageControl1") << "PageControl1"
                                  << "Form1" << QRect(8, 8, 393, 441);
  }
  void controlPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    auto* control = Control<QWidget>(Form(), name);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
  }

  // The labels size themselves to their captions; on "Mid West" the number
  // headings stand eight pixels left of their columns.
  void labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1") << "Label1"
                            << "Form1" << QPoint(416, 72) << "Final Four";
    QTest::newRow("Label2") << "Label2"
                            << "Form1" << QPoint(568, 176) << "Champions";
    QTest::newRow("Label3") << "Label3"
                            << "Form1" << QPoint(440, 428) << "Random Seed";
    QTest::newRow("Label5") << "Label5"
                            << "TabSheet1" << QPoint(8, 8) << "Name";
    QTest::newRow("Label8") << "Label8"
                            << "TabSheet1" << QPoint(160, 8) << "Loss";
    QTest::newRow("Label10") << "Label10"
                             << "TabSheet2" << QPoint(96, 8) << "Rank";
    QTest::newRow("Label19") << "Label19"
                             << "TabSheet3" << QPoint(128, 8) << "Wins";
    QTest::newRow("Label21") << "Label21"
                             << "TabSheet4" << QPoint(8, 8) << "Name";
    QTest::newRow("Label22") << "Label22"
                             << "TabSheet4" << QPoint(88, 8) << "Rank";
    QTest::newRow("Label23") << "Label23"
                             << "TabSheet4" << QPoint(120, 8) << "Wins";
    QTest::newRow("Label24") << "Label24"
                             << "TabSheet4" << QPoint(152, 8) << "Loss";
  }
  void labels() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, place);
    QFETCH(QString, caption);
    auto* label = Control<QLabel>(Form(), name);
    QCOMPARE(label->parentWidget()->objectName(), parent);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->height(), 13);
    // The label's width must equal its caption's advance in the label's own font, so a new caption
    // or font changes the expected width.
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(caption));
  }

  void windowAndTabs() {
    QCOMPARE(Form().windowTitle(), QString("Quintrel 2015"));
    QCOMPARE(Form().objectName(), QString("Form1"));
    QCOMPARE(Form().size(), QSize(651, 466));  // 659 x 493 with a 4-pixel frame and caption bar
    Form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form()));
    // The frame's place is read only after the window is exposed.
    QCOMPARE(Form().frameGeometry().topLeft(), QPoint(213, 185));

    auto* pages = Control<QTabWidget>(Form(), "PageControl1");
    QCOMPARE(pages->count(), 4);
    const QStringList captions = {"South", "East", "West", "Mid West"};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(pages->tabText(i), captions[i]);
      QCOMPARE(pages->widget(i)->objectName(), SheetOfRegion(i + 1));
    }
    QCOMPARE(pages->currentIndex(), 0);
    // The sheets leave room for all sixteen rows.
    QVERIFY(Form().TabSheet1->height() >= 24 * 16 + 21);

    auto* timer = Form().findChild<QTimer*>("Timer1");
    QVERIFY(timer != nullptr);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 553);
    QCOMPARE(Control<QPushButton>(Form(), "Button2")->text(), QString("Run"));
  }

  // Typing a digit into every box: only the Loss boxes, the Wins boxes
  // outside "South" and the seed box take it.
  void whichBoxesAcceptTyping() {
    // The boxes that take typing are the seed box, all 64 Loss boxes, and the Wins boxes of slots
    // 17 to 64: 1 + 64 + 48 = 113, the count checked below.
    std::set<int> typable = {kSeedBox};
    for (int k = 1; k <= 64; ++k) {
      typable.insert(RowBoxes(k).Loss);
      if (k > 16) typable.insert(RowBoxes(k).Wins);
    }
    QVERIFY(ShowAndActivate(Form()));
    auto* pages = Control<QTabWidget>(Form(), "PageControl1");
    int accepted = 0;
    for (QLineEdit* box : Form().findChildren<QLineEdit*>(QRegularExpression("^Edit\\d+$"))) {
      // The box's tab is made current first so that the box can take focus and keys. A box on
      // Form1 has a parent that is not a page, so indexOf gives −1 and no tab is switched.
      if (pages->indexOf(box->parentWidget()) >= 0) pages->setCurrentWidget(box->parentWidget());
      const QString before = box->text();
      box->setFocus();
      QTest::keyClicks(box, "7");
      const bool took = box->text() != before;
      // mid(4) drops the "Edit" prefix; "Edit140" gives 140.
      const int number = box->objectName().mid(4).toInt();
      QVERIFY2(took == typable.contains(number), qPrintable(box->objectName()));
      accepted += took;
    }
    QCOMPARE(accepted, 64 + 48 + 1);
  }

  void fontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("red");
    QTest::newRow("finalist 1") << "Edit7" << true << false;
    QTest::newRow("finalist 2") << "Edit8" << true << false;
    QTest::newRow("champion") << "Edit9" << true << true;
    QTest::newRow("Run") << "Button2" << true << false;
    QTest::newRow("Final Four box") << "Edit158" << false << false;
    QTest::newRow("team name") << "Edit80" << false << false;
    QTest::newRow("result box") << "Edit5" << false << false;
    QTest::newRow("seed box") << "Edit10" << false << false;
    QTest::newRow("heading") << "Label1" << false << false;
    QTest::newRow("tab heading") << "Label22" << false << false;
  }
  void fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(bool, red);
    auto* control = Control<QWidget>(Form(), name);
    const QFont window_font = WindowFont();
    // Families are compared through QFontInfo, so the font actually resolved counts, not the one
    // requested.
    QCOMPARE(QFontInfo(control->font()).family(), QFontInfo(window_font).family());
    QCOMPARE(control->font().pixelSize(), 11);
    QCOMPARE(control->font().bold(), bold);
    const QColor text = control->palette().color(QPalette::Text);
    QCOMPARE(text == QColor(Qt::red), red);
    // A control that is not red must use the window's own text colour, not merely some colour
    // other than red.
    if (!red) QCOMPARE(text, Form().palette().color(QPalette::Text));
  }

  void fontIsTheWineLookalikeWhenInstalled() {
    // Without the lookalike font's file, the family and metrics below would not hold, so the test
    // is skipped.
    if (WineSansSerifFile().isEmpty()) QSKIP("fonts-wine is not installed");
    QCOMPARE(QFontInfo(Form().font()).family(), QString("MS Sans Serif"));
    QCOMPARE(QFontMetrics(Form().font()).height(), 13);
    // The bold face is the regular one overstruck: one pixel wider a glyph.
    const QFont bold = Control<QWidget>(Form(), "Edit9")->font();
    QCOMPARE(QFontInfo(bold).family(), QString("MS Sans Serif"));
    QCOMPARE(QFontInfo(bold).styleName(), QString("Bold"));
    // "Coldwater" has nine glyphs, so the bold face is nine pixels wider.
    QCOMPARE(QFontMetrics(bold).horizontalAdvance("Coldwater"),
             QFontMetrics(Form().font()).horizontalAdvance("Coldwater") + 9);
  }

  // Tab walks the current tab's boxes in their tab order, then the window's
  // controls, and comes back to the page control.
  void tabOrder_data() {
    QTest::addColumn<int>("region");
    // One row per region, each named after that region's sheet.
    for (int region = 1; region <= 4; ++region)
      QTest::newRow(qPrintable(SheetOfRegion(region))) << region;
  }
  void tabOrder() {
    QFETCH(int, region);
    QVERIFY(ShowAndActivate(Form()));
    auto* pages = Control<QTabWidget>(Form(), "PageControl1");
    pages->setCurrentIndex(region - 1);
    pages->setFocus(Qt::TabFocusReason);
    // Tab focus given to the page control lands on its tab bar, the start and end of the walk.
    QCOMPARE(QApplication::focusWidget(), pages->tabBar());

    QStringList expected = RegionTabOrder(region);
    QCOMPARE(expected.size(), 78);
    // After the region's own boxes, the walk reaches the same window controls whatever tab is
    // current.
    expected << "Edit7"
             << "Edit8"
             << "Edit9"
             << "Button2"
             << "Edit158"
             << "Edit231"
             << "Edit389"
             << "Edit468"
             << "Edit10";
    QStringList walked;
    // One Tab per expected name; after each Tab, the name of the newly focused widget is recorded.
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
    // One more Tab after the seed box wraps back to the tab bar, closing the cycle.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pages->tabBar());
  }
};

QUINTREL_UI_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
