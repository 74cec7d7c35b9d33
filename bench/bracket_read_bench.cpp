// Reading one very long bracket line through the file layer, against merely
// pulling the same bytes through the layer in the reader's blocks and looking
// at each once: the reader's time must grow linearly with the line (the ratio
// stays flat from 16 MB to 256 MB) and its memory not at all (the peak
// resident size stays a few megabytes while the line is hundreds of them).
//   build/default/bench/bracket_read_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "bench_main.h"
#include "generated_file.h"
#include "storage/bracket_file.h"
#include "storage/file_api.h"

namespace {

using namespace quintrel;

constexpr char kPath[] = "generated.txt";

std::uint64_t LineBytes(const benchmark::State& state) {
  return static_cast<std::uint64_t>(state.range(0)) << 20;
}

bench::TGeneratedFileApi LongLine(std::uint64_t length) {
  return bench::TGeneratedFileApi(kPath, "Long", 'x', length, ",1,2,3,\r\n");
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_ReadLongLine(benchmark::State& state) {
  bench::TGeneratedFileApi api = LongLine(LineBytes(state));
  SetFileApi(&api);
  for (auto _ : state) {
    bool ok = false;
    LoadBracketFrom(kPath, ok);
    benchmark::DoNotOptimize(ok);
  }
  SetFileApi(nullptr);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * api.Delivered()));
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_ReadLongLine)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// The floor: the same bytes in the same 4096-byte blocks, each byte compared once.
void BM_PullBytes(benchmark::State& state) {
  bench::TGeneratedFileApi api = LongLine(LineBytes(state));
  for (auto _ : state) {
    int handle = -1;
    api.OpenRead(kPath, handle);
    char block[4096];
    std::size_t count = 0;
    std::int64_t line_ends = 0;
    while (api.Read(handle, block, sizeof block, count) == 0 && count > 0) {
      line_ends += std::count(block, block + count, '\r');
    }
    api.Close(handle);
    benchmark::DoNotOptimize(line_ends);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * api.Delivered()));
}
BENCHMARK(BM_PullBytes)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TRatioPlan plan;
  // Each line length against pulling the same number of bytes.
  plan.FloorOf = [](const std::string& name) -> std::string {
    constexpr std::string_view kReader = "BM_ReadLongLine/";
    if (!name.starts_with(kReader)) return "";
    return "BM_PullBytes/" + name.substr(kReader.size());
  };
  plan.FloorNote = "BM_PullBytes, the same bytes pulled in the same blocks";
  plan.Notes = [](std::ostream& out, const bench::TFigures&) {
    out << "Peak resident size of the whole program: " << PeakResidentKilobytes() / 1024 << " MB\n";
  };
  return bench::RunBenchmarks(argc, argv, plan);
}
