// The start every window benchmark shares: the offscreen platform unless
// another is chosen, the application, a fresh working folder holding the
// sample field as brackets.txt, the window shown and activated with its
// stirring timer stopped (so nothing moves the random state between the
// measured operations), then the benchmarks with their ratios.
#pragma once

#include "bench_main.h"

namespace quintrel {
class TForm1;
}  // namespace quintrel

namespace quintrel::bench {

// Points form at the shown window while the benchmarks run (nullptr after).
// Returns main()'s exit status.
int RunWindowBenchmarks(int argc, char** argv, const TRatioPlan& plan, TForm1*& form);

}  // namespace quintrel::bench
