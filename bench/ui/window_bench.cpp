// The cost of one Run as the user starts it: Button2Click on the window with a
// full field in brackets.txt (the seed step, the reload and display of 64 rows,
// 63 games and 63 box updates), on the offscreen platform. A Run must stay far
// below one 16 ms frame. The second figure adds the repaint that follows when
// control returns to the event loop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "data/random.h"
#include "data/tables.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using namespace quintrel;

TForm1* form = nullptr;

void BM_Button2Click(benchmark::State& state) {
  RandomState = 20150315;
  for (auto _ : state) form->Button2Click();
}
BENCHMARK(BM_Button2Click)->Unit(benchmark::kMicrosecond);

void BM_Button2ClickAndRepaint(benchmark::State& state) {
  RandomState = 20150315;
  for (auto _ : state) {
    form->Button2Click();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_Button2ClickAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_ReloadAndShow(benchmark::State& state) {
  for (auto _ : state) form->ReloadAndShow();
}
BENCHMARK(BM_ReloadAndShow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  TApplication application(argc, argv);

  QTemporaryDir folder;
  if (!folder.isValid() || !QDir::setCurrent(folder.path()) ||
      !QFile::copy(QUINTREL_SAMPLE_BRACKET, "brackets.txt")) {
    qFatal("cannot prepare a working folder with the sample bracket");
  }
  TForm1 window;
  window.show();
  while (!window.Activated()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.Timer1->stop();  // no stirring between the measured Runs
  QApplication::processEvents();
  form = &window;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
