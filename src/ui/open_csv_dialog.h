// The window-modal dialog the odds window asks for a CSV file to read with.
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

}  // namespace quintrel
