/*
 * Collects every benchmark's figure while Google Benchmark reports its runs, then prints, after
 * the console table, each figure as a ratio to the floor its plan names and finally the plan's
 * notes. ReportRuns fills the figures and keeps the order in which names first appear, and
 * Finalize reads them. The plan is only referenced, so it has to outlive the reporter.
 */
#include "bench_main.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <iomanip>
#include <utility>
#include <vector>

namespace quintrel::bench {
namespace {

// The console output, then every figure against its floor.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit TRatioReporter(const TRatioPlan& plan)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), plan_(plan) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports) {
      // Aggregates such as means, runs with no iterations and runs skipped with an error give no
      // figure.
      if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const auto items = run.counters.find("items_per_second");
      // Time per item when items are counted: 2,000,000 items per second gives 1e9 / 2e6 = 500 ns.
      const double ns = items != run.counters.end() && items->second.value > 0
                            ? 1e9 / items->second.value
                            : run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      // Only the first figure for a name is kept, and order_ records it once, so the ratio table
      // follows the order of the console table.
      if (figures_.emplace(name, ns).second) order_.push_back(name);
    }
    ConsoleReporter::ReportRuns(reports);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nAgainst the floor: " << plan_.FloorNote << "\n"
        << std::left << std::setw(34) << "figure" << std::right << std::setw(16) << "ns"
        << std::setw(12) << "x floor"
        << "\n";
    for (const std::string& name : order_) {
      const double ns = figures_.at(name);
      out << std::left << std::setw(34) << name << std::right << std::fixed << std::setw(16)
          << std::setprecision(1) << ns;
      const std::string floor = plan_.FloorOf(name);
      // An empty floor marks a floor itself and prints "floor"; a named floor with no figure
      // prints "-".
      const auto found = floor.empty() ? figures_.end() : figures_.find(floor);
      if (found != figures_.end())
        out << std::setw(12) << std::setprecision(3) << ns / found->second;
      else
        out << std::setw(12) << (floor.empty() ? "floor" : "-");
      out << "\n";
    }
    // Restores the default float format and precision so that Notes prints as if the table had not
    // been written.
    out.unsetf(std::ios::floatfield);
    out << std::setprecision(6);
    if (plan_.Notes) plan_.Notes(out, figures_);
  }

 private:
  const TRatioPlan& plan_;
  TFigures figures_;
  std::vector<std::string> order_;
};

}  // namespace

TRatioPlan OneFloor(std::string floor, std::string note) {
  TRatioPlan plan;
  // The floor gets "" for itself, so its own row prints as "floor" rather than a ratio of 1.
  plan.FloorOf = [floor](const std::string& name) { return name == floor ? std::string() : floor; };
  plan.FloorNote = std::move(note);
  return plan;
}

bool StartBenchmarks(int& argc, char** argv, bool others_read_later) {
  benchmark::Initialize(&argc, argv);
  // When others read later, the leftover arguments are not checked here.
  return others_read_later || !benchmark::ReportUnrecognizedArguments(argc, argv);
}

int RunStartedBenchmarks(const TRatioPlan& plan) {
  TRatioReporter reporter(plan);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Returns 0 even when runs were skipped with errors.
  return 0;
}

int RunBenchmarks(int argc, char** argv, const TRatioPlan& plan) {
  if (!StartBenchmarks(argc, argv)) return 1;
  return RunStartedBenchmarks(plan);
}

}  // namespace quintrel::bench
