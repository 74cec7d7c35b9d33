// The cost of one Run as the user starts it: Button2Click on the window with a
// full field in brackets.txt (the seed step, the reload and display of 64 rows,
// 63 games and 63 box updates), on the offscreen platform. A Run must stay far
// below one 16 ms frame. The second figure adds the repaint that follows when
// control returns to the event loop. The floor is the core's Run of the same
// file from the same state, without the window.
//   build/default/bench/ui/window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "data/random.h"
#include "data/tables.h"
#include "sim/run.h"
#include "sim/tournament.h"
#include "ui/box_text.h"
#include "ui/form.h"
#include "window_bench_main.h"

namespace {

using namespace quintrel;

TForm1* form = nullptr;

void BM_CoreRun(benchmark::State& state) {
  const std::string seed_text = BytesOfText(form->Edit10->text());
  TNullObserver observer;
  RandomState = 20150315;
  for (auto _ : state) PlayRun(seed_text, TBracketSource{}, observer);
}
BENCHMARK(BM_CoreRun)->Unit(benchmark::kMicrosecond);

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
  return bench::RunWindowBenchmarks(
      argc, argv,
      bench::OneFloor("BM_CoreRun",
                      "BM_CoreRun, the core's Run of the same file without the window"),
      form);
}
