// Counts the heap allocations made through the global operator new of this
// program, so that a benchmark can show that the code it times allocates
// nothing.
#pragma once

#include <cstdint>

namespace quintrel::bench {

std::int64_t AllocationCount();

}  // namespace quintrel::bench
