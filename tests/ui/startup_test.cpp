// Start-up and activation: the first activation shows brackets.txt, nothing
// ever raises it again, and a window the platform never activates still gets
// it once. Also run under a bare X server (no window manager) where one is
// available.
#include <QTimer>
#include <cerrno>

#include "data/random.h"
#include "test_support.h"
#include "ui/activation.h"
#include "ui/control_map.h"
#include "ui_test_support.h"

using namespace quintrel;
using namespace quintrel::testing;

class StartupTest : public TWindowTest {
  Q_OBJECT

 private slots:

  void startWithoutBracketsFile() {
    QVERIFY(ShowAndActivate(Form()));
    QTest::qWait(20);
    for (const auto& [name, text] : AllBoxTexts(Form())) {
      QCOMPARE(text, name == "Edit10" ? QString("0") : QString());
    }
    QVERIFY(fixture_->Errors.Shown().empty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void startWithBracketsFileShowsIt() {
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    QCOMPARE(Box(Form(), 80)->text(), QString("Harbor City"));
    QCOMPARE(Box(Form(), 96)->text(), QString("1"));
    QCOMPARE(Box(Form(), 405)->text(), QString::fromLatin1(NameOf(Teams[64])));
    QCOMPARE(Box(Form(), 453)->text(), QString::number(Teams[64].Losses));
    QVERIFY(fixture_->Errors.Shown().empty());
  }

  // Switching to another window and back reloads nothing: typed text and the
  // old names stay although the file changed meanwhile.
  void laterActivationsReloadNothing() {
    TCountingFileApi files;
    TScopedFileApi installed(files);
    WriteFile("brackets.txt", SampleBracket());
    QVERIFY(ShowAndActivate(Form()));
    QCOMPARE(files.Opens("brackets.txt"), 1);

    QLineEdit* loss = Box(Form(), RowBoxes(1).Loss);
    QTest::keyClicks(loss, "9");
    const QString typed = loss->text();
    WriteFile("brackets.txt", "Someone Else,1,1,1,\r\n");

    QWidget other;
    for (int round = 0; round < 2; ++round) {
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      Form().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Form()));
    }
    QTest::qWait(20);
    QCOMPARE(files.Opens("brackets.txt"), 1);
    QCOMPARE(loss->text(), typed);
    QCOMPARE(Box(Form(), 80)->text(), QString("Harbor City"));
  }

  // A read error in the start-up reload is shown once; closing the box
  // raises no second activation.
  void readErrorAtStartIsShownOnce() {
    WriteFile("brackets.txt", SampleBracket());
    FailingFileApi failing(FailingFileApi::Op::Read, 1, EIO);
    TScopedFileApi installed(failing);
    QVERIFY(ShowAndActivate(Form()));
    QTest::qWait(50);
    QCOMPARE(fixture_->Errors.Shown().size(), std::size_t{1});
    QCOMPARE(fixture_->Errors.Shown()[0].Text, QString("I/O error 1005."));
    QCOMPARE(Box(Form(), 80)->text(), QString());
    QCOMPARE(failing.calls(), 1);  // no second reload
  }

  // A shown window that the platform never activates still raises the event,
  // once, as the event loop takes over.
  void shownButNeverActivatedStillRaisesOnce() {
    QWidget window;
    int raised = 0;
    auto* binder = new TActivationBinder(
        window, [&] { ++raised; }, false);
    QCOMPARE(raised, 0);
    window.show();
    QCOMPARE(raised, 0);  // not inside show(): from the event loop
    QTRY_COMPARE(raised, 1);
    // On a bare X server nothing activated it: the event came from the show.
    if (QGuiApplication::platformName() == "xcb") QVERIFY(!window.isActiveWindow());
    window.hide();
    window.show();
    window.activateWindow();
    QTest::qWait(50);
    QCOMPARE(raised, 1);
    QVERIFY(binder->Raised());
  }

  // The timer stirs the random source by 2 to 6 steps a tick, and only it.
  void timerStirsTheRandomSource() {
    RandomState = 0;
    Form().Timer1Timer();
    QCOMPARE(RandomState, 134775814u);

    RandomState = 0;
    QTRY_VERIFY_WITH_TIMEOUT(RandomState != 0, 2000);
    const std::uint32_t stirred = RandomState;
    std::uint32_t state = 0;
    int steps = 0;
    while (state != stirred && steps < 6) {
      state = state * 134775813u + 1u;
      ++steps;
    }
    QCOMPARE(state, stirred);
    QVERIFY(steps >= 2);
  }
};

QUINTREL_UI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
