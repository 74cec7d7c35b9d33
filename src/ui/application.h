// The application object. Every handler of the window guards itself
// (RunHandler); as a backstop, an error escaping any other event delivery is
// shown the same way instead of crossing the event loop.
#pragma once

#include <QApplication>

namespace quintrel {

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quintrel
