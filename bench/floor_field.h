// The benchmark field (every Run plays all 63 games) and the floor of the
// benchmarks that compare with it: SkipDraws of the mean draws of its
// tournaments, from a fresh state per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace quintrel::bench {

inline constexpr std::uint32_t kFloorSeed = 20150315;  // S of the fmix32 sequence

// Puts the benchmark field into the tables, result tables zeroed.
void PrepareBenchmarkField();

// The mean number of draws of a Run of the field over `runs` fresh start states.
std::int64_t MeanDraws(int runs);

// SkipDraws(draws) from a fresh state per iteration: the floor, as BM_SkipDraws.
void SkipDrawsFloor(benchmark::State& state, std::int64_t draws);

}  // namespace quintrel::bench
