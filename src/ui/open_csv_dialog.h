// The window-modal dialogs the windows ask for a CSV file with: one to read,
// one to save to.
#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace quintrel {

// Opens a window-modal dialog on `parent` (deleted when closed) for an
// existing file, CSV files offered first, starting in `folder`; `chosen`
// runs guarded (RunHandler) with the path accepted. Returns the dialog, open.
QFileDialog* OpenCsvDialog(QWidget& parent, const QString& title, const QString& folder,
                           const QString& object_name, std::function<void(const QString&)> chosen);

// The same for a file to save to, starting in the current folder with
// `default_name` filled in; a name typed without an ending gets ".csv".
QFileDialog* SaveCsvDialog(QWidget& parent, const QString& title, const QString& default_name,
                           const QString& object_name, std::function<void(const QString&)> chosen);

}  // namespace quintrel
