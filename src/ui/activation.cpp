#include "ui/activation.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quintrel {

TActivationBinder::TActivationBinder(QWidget& window, std::function<void()> on_activate,
                                     bool request_activation)
    : QObject(&window),
      window_(window),
      on_activate_(std::move(on_activate)),
      request_activation_(request_activation) {
  window_.installEventFilter(this);
}

bool TActivationBinder::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (event->type() == QEvent::WindowActivate) {
    Raise();
  } else if (event->type() == QEvent::Show && !shown_) {
    shown_ = true;
    if (request_activation_) window_.activateWindow();
    // Whether or not the platform activates the window, the first pass of the
    // event loop after the show raises the event if activation has not.
    QTimer::singleShot(0, this, [this] { Raise(); });
  }
  return false;
}

void TActivationBinder::Raise() {
  if (raised_) return;
  raised_ = true;
  on_activate_();
}

}  // namespace quintrel
