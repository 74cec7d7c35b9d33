// The odds window's games played so far: "Load results...", its file
// dialog, and the operations it and the conditions bar's "Clear results"
// call.
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "ui/error_handler.h"
#include "ui/odds_source.h"
#include "ui/odds_window.h"
#include "ui/open_csv_dialog.h"

namespace quintrel {

void TOddsWindow::BuildResults() {
  load_results_ = new QPushButton("Load results...");
  load_results_->setObjectName("OddsLoadResults");
  load_results_->setToolTip(
      "Read the games played so far (table,slot,team_name) and show the odds after them");
  connect(load_results_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { LoadResults(); }); });
}

void TOddsWindow::LoadResults() {
  OpenCsvDialog(*this, "Results of the games played so far", QDir::currentPath(),
                "OddsResultsDialog", [this](const QString& path) { LoadResultsFrom(path); });
}

void TOddsWindow::LoadResultsFrom(const QString& path) {
  if (Simulating()) return;
  ShowState(source_.LoadResults(QFile::encodeName(path).toStdString()));
}

void TOddsWindow::ClearResults() {
  if (Simulating()) return;
  ShowState(source_.ClearResults());
}

const std::vector<TCondition>& TOddsWindow::Results() const { return source_.Current().Results; }

}  // namespace quintrel
