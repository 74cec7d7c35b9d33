// The one way every benchmark program reports: Google Benchmark's console
// table, then each figure as a ratio to a floor measured in the same run, so
// that the figures compare across machines and loads. A program's main()
// prepares what its benchmarks need and calls RunBenchmarks with its plan.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace quintrel::bench {

// Every figure of the run, in nanoseconds, by benchmark name: the function's
// name with its arguments ("BM_ReadLongLine/16", "BM_Kernel/avx2"), without
// Google Benchmark's suffixes such as "/iterations:1" or "/real_time". A
// figure is the time per item when the benchmark counts items, otherwise the
// wall-clock time per iteration. Runs that were skipped with an error give no
// figure.
using TFigures = std::map<std::string, double>;

struct TRatioPlan {
  // The floor each figure is divided by: the name of another figure, or ""
  // for a figure shown without a ratio (a floor itself).
  std::function<std::string(const std::string& name)> FloorOf;
  // What the floor is, for the heading of the ratios.
  std::string FloorNote;
  // Lines after the ratios, for what they do not say; may be empty.
  std::function<void(std::ostream& out, const TFigures& figures)> Notes;
};

// A plan whose every figure but the floor's is divided by the one figure named.
TRatioPlan OneFloor(std::string floor, std::string note);

// Reads Google Benchmark's options from the command line, removing them.
// Unless others_read_later (the window's Qt options), returns false, after
// naming them on stderr, when arguments are left that nobody reads.
bool StartBenchmarks(int& argc, char** argv, bool others_read_later = false);

// Runs the benchmarks the options select, prints the console table and then
// the ratios, and shuts Google Benchmark down. Returns main()'s exit status.
int RunStartedBenchmarks(const TRatioPlan& plan);

// StartBenchmarks, then RunStartedBenchmarks; 1 for unknown arguments.
int RunBenchmarks(int argc, char** argv, const TRatioPlan& plan);

}  // namespace quintrel::bench
