// The application's default error handler. Every event handler of the window
// runs inside RunHandler, so an error never crosses the event loop: it
// abandons its handler, keeps what the handler had changed, and is shown in a
// message box; the event loop then goes on.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "data/error.h"

namespace quintrel {

// The box's caption: the program's file name, without folder or suffix.
QString ErrorBoxCaption();

// Shows the message in a modal critical box with an OK button, captioned
// ErrorBoxCaption(), its text ErrorBoxText(message). Returns once it is closed.
void ShowErrorMessage(const std::string& message);

// Replaces how the box is presented (tests); an empty function restores the
// message box. Returns the presenter it replaced. Hooks follow the style of
// SetClockSource (data/random.h).
using TErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
TErrorPresenter SetErrorPresenter(TErrorPresenter presenter);

// Installs a presenter for the guard's lifetime, then puts back the one before.
class TScopedErrorPresenter {
 public:
  explicit TScopedErrorPresenter(TErrorPresenter presenter)
      : previous_(SetErrorPresenter(std::move(presenter))) {}
  ~TScopedErrorPresenter() { SetErrorPresenter(std::move(previous_)); }
  TScopedErrorPresenter(const TScopedErrorPresenter&) = delete;
  TScopedErrorPresenter& operator=(const TScopedErrorPresenter&) = delete;

 private:
  TErrorPresenter previous_;
};

// Runs one event handler. An error that escapes it is shown by
// ShowErrorMessage; nothing is rolled back. The system raises only TError;
// anything else from the standard library is shown by its what().
template <typename Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const TError& error) {
    ShowErrorMessage(error.Message());
  } catch (const std::exception& error) {
    ShowErrorMessage(error.what());
  }
}

}  // namespace quintrel
