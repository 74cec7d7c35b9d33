/*
 * ShowErrorMessage builds the caption and text, then hands them to the presenter held in a
 * function-local static, or to a modal critical message box when that presenter is empty.
 * SetErrorPresenter swaps that one stored presenter and returns the one it held.
 */
#include "ui/error_handler.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/box_text.h"

namespace quintrel {

namespace {

TErrorPresenter& Presenter() {
  static TErrorPresenter presenter;
  return presenter;
}

void ShowMessageBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace

QString ErrorBoxCaption() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowErrorMessage(const std::string& message) {
  const QString caption = ErrorBoxCaption();
  const QString text = TextOfBytes(ErrorBoxText(message));
  if (Presenter()) {
    Presenter()(caption, text);
  } else {
    ShowMessageBox(caption, text);
  }
}

TErrorPresenter SetErrorPresenter(TErrorPresenter presenter) {
  TErrorPresenter previous = std::move(Presenter());
  Presenter() = std::move(presenter);
  return previous;
}

}  // namespace quintrel
