// Development aid for the documentation: starts the program exactly as
// quintrel does, presses "Run" once the window shows its bracket, and saves
// what the screen shows of the window as a picture. Given a second file, it
// then opens the odds window over the main window (Ctrl+D), simulates a
// million tournaments, and saves both windows as they stand on the screen.
//   quintrel_snapshot WINDOW.png [ODDS.png]      (see scripts/screenshot.sh)
#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>

#include "ui/form.h"
#include "ui/odds_window.h"
#include "ui/program.h"

namespace {

using namespace quintrel;

constexpr int kSettleMs = 300;  // lets the Run's box updates reach the screen
constexpr int kOddsTournaments = 1000000;
// Where the two windows stand in the picture of both: the odds window over
// the lower right of the main window, wide enough for the exact and simulated
// columns of every table.
constexpr QPoint kMainPlace(16, 16);
constexpr QRect kOddsPlace(140, 290, 1620, 660);

class TSnapshot : public QObject {
 public:
  TSnapshot(TForm1& form, QString path, QString odds_path)
      : QObject(&form), form_(form), path_(std::move(path)), odds_path_(std::move(odds_path)) {
    form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_ && event->type() == QEvent::Paint && !started_) {
      started_ = true;
      QTimer::singleShot(0, this, [this] { RunWhenActivated(); });
    }
    return false;
  }

 private:
  void RunWhenActivated() {
    if (!form_.Activated()) {
      QTimer::singleShot(10, this, [this] { RunWhenActivated(); });
      return;
    }
    form_.Button2->click();
    QTimer::singleShot(kSettleMs, this, [this] { SaveWindow(); });
  }

  void SaveWindow() {
    if (!Save(form_.screen()->grabWindow(form_.winId()), path_)) return;
    if (odds_path_.isEmpty()) {
      QApplication::quit();
      return;
    }
    form_.move(kMainPlace);
    form_.ShowOdds();
    TOddsWindow* odds = form_.OddsWindow();
    odds->setGeometry(kOddsPlace);
    odds->findChild<QSpinBox*>("OddsTournaments")->setValue(kOddsTournaments);
    odds->Simulate();
    WaitForSimulation();
  }

  void WaitForSimulation() {
    if (form_.OddsWindow()->Simulating()) {
      QTimer::singleShot(50, this, [this] { WaitForSimulation(); });
      return;
    }
    QTimer::singleShot(kSettleMs, this, [this] { SaveBoth(); });
  }

  // Both windows as the screen shows them, the odds window in front.
  void SaveBoth() {
    const QRect area = form_.frameGeometry().united(form_.OddsWindow()->frameGeometry());
    if (!Save(form_.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
              odds_path_)) {
      return;
    }
    QApplication::quit();
  }

  bool Save(const QPixmap& shot, const QString& path) {
    if (shot.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    QApplication::exit(1);
    return false;
  }

  TForm1& form_;
  QString path_;
  QString odds_path_;
  bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: quintrel_snapshot WINDOW.png [ODDS.png]\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString odds_path = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  return RunProgram(argc, argv, [&](TForm1& form) { new TSnapshot(form, path, odds_path); });
}
