#include "ui/application.h"

#include <exception>

#include "ui/error_handler.h"

namespace quintrel {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const TError& error) {
    ShowErrorMessage(error.Message());
  } catch (const std::exception& error) {
    // Not an error of the system's own, but still shown rather than lost.
    ShowErrorMessage(error.what());
  }
  return true;
}

}  // namespace quintrel
