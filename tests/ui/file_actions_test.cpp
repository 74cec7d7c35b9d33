// The file commands within reach, on the real window: the context menu
// offers them after "Odds..." and each entry and key reaches its command; a
// saved bracket reloads into the same boxes and is the field the odds and
// the next Run use; errors go to the error box and a save says so in a
// tooltip that moves nothing.
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <filesystem>
#include <functional>
#include <set>

#include "data/tables.h"
#include "storage/bracket_file.h"
#include "storage/roster_file.h"
#include "test_support.h"
#include "ui/box_text.h"
#include "ui/control_map.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

const QStringList kFileActionNames = {"SaveBracketAction", "ReloadBracketAction",
                                      "SaveRosterAction", "LoadRosterAction"};

// Right-clicks the window's background; returns the menu that popped up.
QMenu* BackgroundMenu(TForm1& form) {
  const QPoint at(form.width() - 4, 4);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.mapToGlobal(at));
  QApplication::sendEvent(&form, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Chooses the entry of that object name from a fresh background menu: the
// menu closes, then the entry's command runs, as after a click.
bool ChooseFromMenu(TForm1& form, const QString& action_name) {
  QMenu* menu = BackgroundMenu(form);
  if (menu == nullptr) return false;
  QAction* action = menu->findChild<QAction*>(action_name);
  ClosePopups();
  if (action == nullptr) return false;
  action->trigger();  // the closed menu is deleted later, by the event loop
  return true;
}

TTeam FieldRecord(int k, const char* prefix) {
  return Record(prefix + std::to_string(k), (k - 1) % 16 + 1, 10 + k % 20, k % 7);
}

std::string TeamsRoster() {
  return std::string(reinterpret_cast<const char*>(&Teams[1]), sizeof(TTeam) * kTeamCount);
}

// What SaveBracket writes for the tables as they stand, made apart.
std::string BracketOfTables() {
  std::filesystem::create_directory("apart");
  bool ok = false;
  SaveBracket("apart/brackets", ok);
  std::string bytes = ReadFile("apart/brackets.txt");
  std::filesystem::remove_all("apart");
  return bytes;
}

QString TooltipOf(QLineEdit* box) {
  const QPoint inside = box->rect().center();
  QHelpEvent event(QEvent::ToolTip, inside, box->mapToGlobal(inside));
  QApplication::sendEvent(box, &event);
  return box->toolTip();
}

// The names of the boxes a reload never writes: Last8 to Champion.
std::set<QString> BoxesAfterTheFirstTwoRounds() {
  std::set<QString> names;
  for (TTableId table : kAllTables) {
    if (table == TTableId::Teams || table == TTableId::Last32 || table == TTableId::Last16)
      continue;
    for (int k = 1; k <= static_cast<int>(TableRecords(table).size()); ++k) {
      names.insert("Edit" + QString::number(ResultBox(table, k)));
    }
  }
  return names;
}

// The place of the window and of every widget in it (not of the windows it
// owns, such as a menu or a tooltip), to see that nothing moved.
std::vector<QRect> Geometries(TForm1& form) {
  std::vector<QRect> places{form.geometry()};
  for (QWidget* child : form.findChildren<QWidget*>()) {
    if (!child->isWindow()) places.push_back(child->geometry());
  }
  return places;
}

}  // namespace

class FileActionsTest : public TWindowTest {
  Q_OBJECT

 private slots:
  void menuOffersTheFileCommandsAfterOdds() {
    QVERIFY(ShowAndActivate(Form()));
    QMenu* menu = BackgroundMenu(Form());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.first()->text(), QString("Odds..."));
    QStringList names, texts;
    std::vector<QKeySequence> keys;
    for (QAction* action : actions) {
      if (!kFileActionNames.contains(action->objectName())) continue;
      QVERIFY(actions.indexOf(action) > 0);
      names << action->objectName();
      texts << action->text();
      keys.push_back(action->shortcut());
    }
    QCOMPARE(names, kFileActionNames);
    QCOMPARE(texts, (QStringList{"Save bracket", "Reload bracket", "Check entries and save roster",
                                 "Load roster"}));
    QCOMPARE(keys, (std::vector<QKeySequence>{QKeySequence("Ctrl+S"), QKeySequence("F5"),
                                              QKeySequence(), QKeySequence()}));
    ClosePopups();
  }

  // Each entry, and each key where it has one, from a state where its
  // command leaves a trace of its own.
  void eachEntryAndKeyReachesItsCommand() {
    const struct {
      QString action;
      QKeySequence key;
      std::function<void(TForm1&)> before;
      std::function<bool(TForm1&)> reached;
    } cases[] = {
        {"SaveBracketAction", QKeySequence("Ctrl+S"),
         [](TForm1&) {
           std::filesystem::remove("brackets.txt");
           for (int k = 1; k <= kTeamCount; ++k) Teams[k] = FieldRecord(k, "Saved ");
         },
         [](TForm1&) { return ReadFile("brackets.txt") == BracketOfTables(); }},
        {"ReloadBracketAction", QKeySequence("F5"),
         [](TForm1& form) {
           WriteFile("brackets.txt", SampleBracket());
           MarkRowBoxes(form, "x");
         },
         [](TForm1& form) { return RowTexts(form, 1).first() == "Harbor City"; }},
        {"SaveRosterAction", QKeySequence(),
         [](TForm1& form) {
           std::filesystem::remove("roster.dat");
           for (int k = 1; k <= kTeamCount; ++k) Teams[k] = FieldRecord(k, "Typed ");
           form.ShowAllTeams();
           ZeroAllTables();  // the entry pass must read the rows back
         },
         [](TForm1&) {
           return Teams[1].Rank == 1 && ReadFile("roster.dat") == TeamsRoster() &&
                  NameOf(Teams[64]) == "Typed 64";
         }},
        {"LoadRosterAction", QKeySequence(),
         [](TForm1& form) {
           for (int k = 1; k <= kTeamCount; ++k) Teams[k] = FieldRecord(k, "Roster ");
           WriteFile("roster.dat", TeamsRoster());
           ZeroAllTables();
           MarkRowBoxes(form, "x");
         },
         [](TForm1& form) { return RowTexts(form, 64).first() == "Roster 64"; }},
    };
    QVERIFY(ShowAndActivate(Form()));
    for (const auto& c : cases) {
      for (const bool by_key : {false, true}) {
        if (by_key && c.key.isEmpty()) continue;
        const QString how = c.action + (by_key ? " by " + c.key.toString() : " from the menu");
        c.before(Form());
        QVERIFY2(!c.reached(Form()), qPrintable(how + ": reached before"));
        if (by_key) {
          QTest::keySequence(Box(Form(), kSeedBox), c.key);
        } else {
          QVERIFY2(ChooseFromMenu(Form(), c.action), qPrintable(how));
        }
        QVERIFY2(c.reached(Form()), qPrintable(how));
      }
    }
    QVERIFY(fixture_->Errors.Shown().empty());
    QCOMPARE(Box(Form(), kSeedBox)->text(), QString("0"));  // no key typed into the box
  }

  // A typed-in team saved with the bracket, a Run, the bracket with its
  // results saved by Ctrl+S: F5, after every box was overwritten and the
  // tables cleared, brings back each box a reload writes.
  void saveThenReloadRestoresTheSameBoxes() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    Box(Form(), RowBoxes(3).Name)->setText("Newcomer");
    QVERIFY(ChooseFromMenu(Form(), "SaveRosterAction"));
    QVERIFY(ChooseFromMenu(Form(), "SaveBracketAction"));
    QTest::mouseClick(Form().Button2, Qt::LeftButton);  // the Run reloads the saved field
    QVERIFY(!Box(Form(), ResultBox(TTableId::Last16, 1))->text().isEmpty());
    const auto before = AllBoxTexts(Form());
    QTest::keySequence(Box(Form(), kSeedBox), QKeySequence("Ctrl+S"));
    MarkRowBoxes(Form(), "x");
    MarkResultBoxes(Form(), "x");
    ZeroAllTables();
    QTest::keySequence(Box(Form(), kSeedBox), QKeySequence("F5"));
    const std::set<QString> unwritten = BoxesAfterTheFirstTwoRounds();
    for (const auto& [box, text] : AllBoxTexts(Form())) {
      QCOMPARE(text, unwritten.count(box) ? QString("x") : before.at(box));
    }
    QCOMPARE(RowTexts(Form(), 3).first(), QString("Newcomer"));
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // The odds follow the saved file at once, and the next Run plays it.
  void savedFieldIsTheOneTheOddsAndTheNextRunUse() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    QLineEdit* name = Box(Form(), RowBoxes(1).Name);
    QVERIFY(TooltipOf(name).startsWith("Harbor City"));
    name->setText("Upstart");
    Form().Button1Click();
    QVERIFY(TooltipOf(name).startsWith("Harbor City"));  // the file still says so
    QVERIFY(ChooseFromMenu(Form(), "SaveBracketAction"));
    QVERIFY2(TooltipOf(name).startsWith("Upstart"), qPrintable(TooltipOf(name)));

    ZeroAllTables();
    QTest::mouseClick(Form().Button2, Qt::LeftButton);
    QCOMPARE(NameOf(Teams[1]), std::string_view("Upstart"));
    QVERIFY(!Box(Form(), ResultBox(TTableId::Champion, 1))->text().isEmpty());
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // A successful save shows "Saved <file>" in a tooltip; nothing moves, no
  // box or title changes. A failed one shows its error in the error box and
  // no tooltip.
  void saveSaysSoUnobtrusivelyAndErrorsGoToTheErrorBox() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    const auto boxes = AllBoxTexts(Form());
    const auto places = Geometries(Form());
    const QString title = Form().windowTitle();
    const struct {
      QString action;
      QString tip;
    } saves[] = {{"SaveBracketAction", "Saved brackets.txt"},
                 {"SaveRosterAction", "Saved roster.dat"}};
    for (const auto& save : saves) {
      QToolTip::hideText();
      QTRY_VERIFY(!QToolTip::isVisible());
      QVERIFY(ChooseFromMenu(Form(), save.action));
      QVERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), save.tip);
      QCOMPARE(Geometries(Form()), places);
      QCOMPARE(AllBoxTexts(Form()), boxes);
      QCOMPARE(Form().windowTitle(), title);
    }
    QVERIFY(fixture_->Errors.Shown().empty());

    for (const auto& save : saves) {
      const std::string file = save.tip.mid(6).toStdString();
      std::filesystem::remove(file);
      std::filesystem::create_directory(file);
      QToolTip::hideText();
      QTRY_VERIFY(!QToolTip::isVisible());
      const std::size_t shown = fixture_->Errors.Shown().size();
      QVERIFY(ChooseFromMenu(Form(), save.action));
      QCOMPARE(fixture_->Errors.Shown().size(), shown + 1);
      QCOMPARE(fixture_->Errors.Shown().back().Text, QString("File access denied."));
      QVERIFY(!QToolTip::isVisible());
      std::filesystem::remove(file);
    }
  }
};

QUINTREL_UI_TEST_MAIN(FileActionsTest)
#include "file_actions_test.moc"
