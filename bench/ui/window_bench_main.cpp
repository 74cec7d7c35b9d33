/*
 * Sets up and runs the window benchmarks: the offscreen platform unless one is set, a temporary
 * working folder with the sample bracket, and the window shown until activated with its timer
 * stopped, then the benchmarks with form pointing at that window.
 */
#include "window_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/application.h"
#include "ui/form.h"

namespace quintrel::bench {

int RunWindowBenchmarks(int argc, char** argv, const TRatioPlan& plan, TForm1*& form) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  StartBenchmarks(argc, argv, true);
  TApplication application(argc, argv);

  QTemporaryDir folder;
  if (!folder.isValid() || !QDir::setCurrent(folder.path()) ||
      !QFile::copy(QUINTREL_SAMPLE_BRACKET, "brackets.txt")) {
    qFatal("cannot prepare a working folder with the sample bracket");
  }
  TForm1 window;
  window.show();
  while (!window.Activated()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.Timer1->stop();  // no stirring between the measured operations
  QApplication::processEvents();

  form = &window;
  const int status = RunStartedBenchmarks(plan);
  // The window is a local that is destroyed on return, so form must not keep pointing at it.
  form = nullptr;
  return status;
}

}  // namespace quintrel::bench
