// The window's activation event. It is raised once, when the window first
// becomes the application's active window at start-up; switching to another
// application and back, or closing a message box, raises nothing. Where the
// platform never activates a shown window by itself (an X server without a
// window manager), it is raised right after the window was first shown.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace quintrel {

class TActivationBinder : public QObject {
 public:
  // Watches `window`, a top-level widget, which also owns the binder. With
  // request_activation the binder asks the platform to activate the window
  // when it is first shown.
  TActivationBinder(QWidget& window, std::function<void()> on_activate,
                    bool request_activation = true);

  bool Raised() const { return raised_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Raise();

  QWidget& window_;
  std::function<void()> on_activate_;
  bool request_activation_;
  bool shown_ = false;
  bool raised_ = false;
};

}  // namespace quintrel
