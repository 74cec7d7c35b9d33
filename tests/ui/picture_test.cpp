// "Save picture..." in both windows: the main window's background menu offers
// it after "Odds...", its picture shows the field with champion chances
// before a Run and that Run's results after one; the odds window saves the
// picture of its field. Every picture is read back (the SVG by expat).
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "data/cp1252.h"
#include "picture/picture_bracket.h"
#include "picture_checks.h"
#include "sim/bracket_shape.h"
#include "sim/tournament.h"
#include "test_support.h"
#include "ui/control_map.h"
#include "ui/odds_window.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

namespace {

QMenu* RightClick(QWidget* widget, QPoint at) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Accepts the open picture dialog of `parent` with the file name, as its
// Save button does.
bool AcceptPictureDialog(QWidget& parent, const QString& name) {
  QFileDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] {
        return (dialog = parent.findChild<QFileDialog*>("PictureSaveDialog")) != nullptr;
      })) {
    return false;
  }
  dialog->selectFile(QDir::current().absoluteFilePath(name));
  static_cast<QDialog*>(dialog)->accept();
  return true;
}

std::string SlotId(int level, int slot) {
  const TTableSlot table_slot = LevelSlot(level, slot);
  return std::string(TableName(table_slot.Table)) + "-" + std::to_string(table_slot.Slot);
}

// The name a text of the picture shows in full.
std::string Shown(const TSvgText& text) { return text.Title.empty() ? text.Text : text.Title; }

}  // namespace

class PictureTest : public TWindowTest {
  Q_OBJECT

 private slots:
  void menuOffersSavePictureAfterOddsAndSavesTheFieldWithChances() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    const auto boxes = AllBoxTexts(Form());
    const TTablesSnapshot tables = CaptureTables();

    QMenu* menu = RightClick(&Form(), QPoint(Form().width() - 4, 4));
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().first()->text(), QString("Odds..."));
    QCOMPARE(menu->actions().at(1)->text(), QString("Save picture..."));
    menu->actions().at(1)->trigger();
    menu->close();
    QVERIFY(AcceptPictureDialog(Form(), "field.svg"));
    QVERIFY(fixture_->Errors.Shown().empty());

    const TSvgDocument svg = ParseSvg(ReadFile("field.svg"));
    QVERIFY2(svg.WellFormed, svg.Error.c_str());
    for (int slot = 1; slot <= kTeamCount; ++slot) {
      const TSvgText* name = svg.Find("Teams-" + std::to_string(slot));
      QVERIFY(name != nullptr);
      QCOMPARE(QString::fromStdString(Shown(*name)), RowTexts(Form(), slot).first());
      QVERIFY(svg.Find("Teams-" + std::to_string(slot) + "-chance") != nullptr);
    }
    QVERIFY(svg.Find("Last32-1") == nullptr);  // nothing played yet
    QVERIFY(svg.Find("Champion-1") == nullptr);
    // Saving changed nothing the window shows or holds.
    QCOMPARE(AllBoxTexts(Form()), boxes);
    QVERIFY(CaptureTables() == tables);
  }

  void afterARunThePictureShowsThatRunsResults() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    Form().Button2->click();
    QVERIFY(fixture_->Errors.Shown().empty());
    Form().SavePictureTo("run.svg");
    const TSvgDocument svg = ParseSvg(ReadFile("run.svg"));
    QVERIFY2(svg.WellFormed, svg.Error.c_str());
    for (int level = 1; level < kLevels; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot) {
        const TTableSlot table_slot = LevelSlot(level, slot);
        const TSvgText* text = svg.Find(SlotId(level, slot));
        QVERIFY2(text != nullptr, SlotId(level, slot).c_str());
        QCOMPARE(QString::fromStdString(Shown(*text)),
                 Box(Form(), ResultBox(table_slot.Table, table_slot.Slot))->text());
        QVERIFY(svg.Find(SlotId(level, slot) + "-chance") == nullptr);
      }
    }
  }

  void oddsWindowSavesThePictureOfItsField() {
    WriteFile("brackets.txt", SampleBracket() + "Harbor City,1,30,2,\r\n");
    QVERIFY(ShowAndActivate(Form()));
    Form().ShowOdds();
    TOddsWindow* odds = Form().OddsWindow();
    QVERIFY(odds != nullptr);
    auto* save = odds->findChild<QPushButton*>("OddsSavePicture");
    QVERIFY(save != nullptr && save->isEnabled());
    save->click();
    QVERIFY(AcceptPictureDialog(*odds, "odds.svg"));
    QVERIFY(fixture_->Errors.Shown().empty());
    const TSvgDocument svg = ParseSvg(ReadFile("odds.svg"));
    QVERIFY2(svg.WellFormed, svg.Error.c_str());
    QCOMPARE(Shown(*svg.Find("Last32-1")), std::string("Harbor City"));  // decided
    QVERIFY(svg.Find("Teams-64-chance") != nullptr);
    QVERIFY(odds->findChild<QLabel*>("OddsStatus")->text().startsWith("Saved the picture to "));

    // PDF and PNG come from the same dialog; a failure lands in the error box.
    save->click();
    QVERIFY(AcceptPictureDialog(*odds, "odds.pdf"));
    QVERIFY(ReadFile("odds.pdf").starts_with("%PDF-"));
    save->click();
    QVERIFY(AcceptPictureDialog(*odds, "no such folder/odds.png"));
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Text, QString("File not found."));
  }
};

QUINTREL_UI_TEST_MAIN(PictureTest)
#include "picture_test.moc"
