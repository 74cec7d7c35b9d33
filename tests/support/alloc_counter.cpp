// The replacement operators live in a file of their own so that no caller sees
// through them and mistakes the malloc/free pair for mismatched calls.
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {

std::int64_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace quintrel::testing {

std::int64_t AllocationCount() { return allocations; }

}  // namespace quintrel::testing
