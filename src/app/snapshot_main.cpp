// Development aid for the documentation: starts the program exactly as
// quintrel does, presses "Run" once the window shows its bracket, and saves
// what the screen shows of the window as a picture.
//   quintrel_snapshot OUTPUT.png      (see scripts/screenshot.sh)
#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "ui/form.h"
#include "ui/program.h"

namespace {

using namespace quintrel;

constexpr int kSettleMs = 300;  // lets the Run's box updates reach the screen

class TSnapshot : public QObject {
 public:
  TSnapshot(TForm1& form, QString path) : QObject(&form), form_(form), path_(std::move(path)) {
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
    QTimer::singleShot(kSettleMs, this, [this] { Save(); });
  }

  void Save() {
    const QPixmap shot = form_.screen()->grabWindow(form_.winId());
    if (!shot.save(path_)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path_));
      QApplication::exit(1);
      return;
    }
    QApplication::quit();
  }

  TForm1& form_;
  QString path_;
  bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quintrel_snapshot OUTPUT.png\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  return RunProgram(argc, argv, [&path](TForm1& form) { new TSnapshot(form, path); });
}
