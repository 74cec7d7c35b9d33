#include "ui/open_csv_dialog.h"

#include <QFileDialog>

#include "ui/error_handler.h"

namespace quintrel {

QFileDialog* OpenCsvDialog(QWidget& parent, const QString& title, const QString& folder,
                           const QString& object_name, std::function<void(const QString&)> chosen) {
  auto* dialog = new QFileDialog(&parent, title, folder, "CSV files (*.csv);;All files (*)");
  dialog->setObjectName(object_name);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  QObject::connect(dialog, &QFileDialog::fileSelected, &parent,
                   [chosen = std::move(chosen)](const QString& path) {
                     RunHandler([&chosen, &path] { chosen(path); });
                   });
  dialog->open();
  return dialog;
}

}  // namespace quintrel
