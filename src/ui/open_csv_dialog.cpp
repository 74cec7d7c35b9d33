/*
 * Builds the window-modal file dialogs used to read or save CSV files. CsvDialog does the shared
 * setup: the CSV-first filter, deletion on close, and a fileSelected connection that passes the
 * path to `chosen` inside RunHandler. OpenCsvDialog and SaveCsvDialog each add their accept mode,
 * then call open(), which returns at once; the path therefore reaches the caller only through
 * `chosen`.
 */
#include "ui/open_csv_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "ui/error_handler.h"

namespace quintrel {

namespace {

// What both dialogs share: CSV files first, deleted when closed, `chosen`
// guarded; the caller sets the mode and opens it.
QFileDialog* CsvDialog(QWidget& parent, const QString& title, const QString& folder,
                       const QString& object_name, std::function<void(const QString&)> chosen) {
  auto* dialog = new QFileDialog(&parent, title, folder, "CSV files (*.csv);;All files (*)");
  dialog->setObjectName(object_name);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // `chosen` is moved into the lambda and lives as long as the connection. With `parent` as the
  // context, the connection ends when that widget is destroyed.
  QObject::connect(dialog, &QFileDialog::fileSelected, &parent,
                   [chosen = std::move(chosen)](const QString& path) {
                     RunHandler([&chosen, &path] { chosen(path); });
                   });
  return dialog;
}

}  // namespace

QFileDialog* OpenCsvDialog(QWidget& parent, const QString& title, const QString& folder,
                           const QString& object_name, std::function<void(const QString&)> chosen) {
  QFileDialog* dialog = CsvDialog(parent, title, folder, object_name, std::move(chosen));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile means only a file that already exists can be accepted.
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->open();
  return dialog;
}

QFileDialog* SaveCsvDialog(QWidget& parent, const QString& title, const QString& default_name,
                           const QString& object_name, std::function<void(const QString&)> chosen) {
  QFileDialog* dialog =
      CsvDialog(parent, title, QDir::currentPath(), object_name, std::move(chosen));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // A typed name with no extension gets one: "results" is saved as "results.csv".
  dialog->setDefaultSuffix("csv");
  dialog->selectFile(default_name);
  dialog->open();
  return dialog;
}

}  // namespace quintrel
