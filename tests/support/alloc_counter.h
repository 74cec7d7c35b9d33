// Counts the heap allocations made through the global operator new of this
// program, so that a test or benchmark can show that the code it runs allocates
// nothing. Linked as an object library, so that the replacement operators are
// always part of the program that uses it.
#pragma once

#include <cstdint>

namespace quintrel::testing {

std::int64_t AllocationCount();

}  // namespace quintrel::testing
