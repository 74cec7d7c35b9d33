// What the odds cost the user, on the offscreen platform with the sample
// field in brackets.txt:
//   BM_LoadBracket            reading brackets.txt alone: the floor the odds
//                             start from (each odds computation reads it once)
//   BM_OddsReload             the next Run's field and its exact odds, tables
//                             put back (what a tooltip costs after a change)
//   BM_TooltipAfterFileChange a name box's tooltip request after the file
//                             changed: the check, the reload, the odds, the
//                             text and the tooltip shown
//   BM_TooltipUnchanged       the same request when nothing changed: the check
//                             and the text
//   BM_OpenOddsWindow         the odds window created, shown and painted for
//                             the first time (what the first Ctrl+D costs)
//   BM_ReopenOddsWindow       Ctrl+D on a closed odds window: shown, raised
//                             and painted again
//   build/default/bench/ui/odds_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/tables.h"
#include "storage/bracket_file.h"
#include "ui/control_map.h"
#include "ui/form.h"
#include "ui/odds_source.h"
#include "ui/odds_window.h"
#include "window_bench_main.h"

namespace {

using namespace quintrel;

TForm1* form = nullptr;
std::string sample;

void WriteBracket(bool variant) {
  // The variant adds a comment line: same field, another size, so the file
  // is seen as changed.
  std::ofstream out("brackets.txt", std::ios::binary | std::ios::trunc);
  out << sample << (variant ? ";\r\n" : "");
}

void RequestTooltip(QLineEdit* box) {
  const QPoint inside = box->rect().center();
  QHelpEvent event(QEvent::ToolTip, inside, box->mapToGlobal(inside));
  QApplication::sendEvent(box, &event);
}

void BM_LoadBracket(benchmark::State& state) {
  for (auto _ : state) {
    bool ok = false;
    LoadBracket(ok);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_LoadBracket)->Unit(benchmark::kMicrosecond);

void BM_OddsReload(benchmark::State& state) {
  TOddsSource source;
  for (auto _ : state) benchmark::DoNotOptimize(source.Reload().Ok);
}
BENCHMARK(BM_OddsReload)->Unit(benchmark::kMicrosecond);

void BM_TooltipAfterFileChange(benchmark::State& state) {
  QLineEdit* box = form->Edit(RowBoxes(1).Name);
  bool variant = false;
  for (auto _ : state) {
    state.PauseTiming();
    variant = !variant;
    WriteBracket(variant);
    state.ResumeTiming();
    RequestTooltip(box);
  }
  if (!box->toolTip().contains("Champion")) state.SkipWithError("no odds in the tooltip");
}
BENCHMARK(BM_TooltipAfterFileChange)->Unit(benchmark::kMicrosecond);

void BM_TooltipUnchanged(benchmark::State& state) {
  QLineEdit* box = form->Edit(RowBoxes(1).Name);
  RequestTooltip(box);
  for (auto _ : state) RequestTooltip(box);
}
BENCHMARK(BM_TooltipUnchanged)->Unit(benchmark::kMicrosecond);

void BM_OpenOddsWindow(benchmark::State& state) {
  TOddsSource source;
  for (auto _ : state) {
    auto window = std::make_unique<TOddsWindow>(source);
    window->show();
    QApplication::processEvents();  // laid out and painted
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOddsWindow)->Unit(benchmark::kMillisecond);

void BM_ReopenOddsWindow(benchmark::State& state) {
  form->ShowOdds();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    form->OddsWindow()->close();
    QApplication::processEvents();
    state.ResumeTiming();
    form->ShowOdds();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ReopenOddsWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::ifstream sample_file(QUINTREL_SAMPLE_BRACKET, std::ios::binary);
  if (!sample_file) qFatal("cannot read the sample bracket");
  sample.assign(std::istreambuf_iterator<char>(sample_file), std::istreambuf_iterator<char>());
  return bench::RunWindowBenchmarks(
      argc, argv, bench::OneFloor("BM_LoadBracket", "BM_LoadBracket, reading brackets.txt alone"),
      form);
}
