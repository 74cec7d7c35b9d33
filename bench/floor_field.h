// What the benchmarks that compare with the serial floor share: the benchmark
// field (every Run plays all 63 games), the mean draws of its tournaments,
// and a console reporter that prints each figure per item against the floor
// (BM_SkipDraws of those draws, measured in the same run).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace quintrel::bench {

inline constexpr std::uint32_t kFloorSeed = 20150315;  // S of the fmix32 sequence

// Puts the benchmark field into the tables, result tables zeroed.
void PrepareBenchmarkField();

// The mean number of draws of a Run of the field over `runs` fresh start states.
std::int64_t MeanDraws(int runs);

// SkipDraws(draws) from a fresh state per iteration: register it as
// BM_SkipDraws so the reporter finds the floor.
void SkipDrawsFloor(benchmark::State& state, std::int64_t draws);

class TFloorReporter : public benchmark::ConsoleReporter {
 public:
  // `extra` adds lines after the ratios, given every figure's nanoseconds per
  // item by benchmark name.
  using TExtra = std::function<void(std::ostream&, const std::map<std::string, double>&)>;
  TFloorReporter(std::int64_t draws, TExtra extra = {});

  void ReportRuns(const std::vector<Run>& reports) override;
  void Finalize() override;

 private:
  std::int64_t draws_;
  TExtra extra_;
  std::map<std::string, double> nanoseconds_;
  std::vector<std::string> order_;
};

}  // namespace quintrel::bench
