// The application's default error handler. Every event handler of the window
// runs inside RunHandler, so an error never crosses the event loop: it
// abandons its handler, keeps what the handler had changed, and is shown in a
// message box; the event loop then goes on.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "data/error.h"

namespace quintrel {

// The box's caption: the program's file name, without folder or suffix.
QString ErrorBoxCaption();

// Shows the message in a modal critical box with an OK button, captioned
// ErrorBoxCaption(), its text ErrorBoxText(message). Returns once it is closed.
void ShowErrorMessage(const std::string& message);

// Replaces how the box is presented (tests); an empty function restores the
// message box.
using TErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
void SetErrorPresenter(TErrorPresenter presenter);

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
