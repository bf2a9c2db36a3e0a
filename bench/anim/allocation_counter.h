#pragma once
// Heap allocations made by this process so far, counted by the replaced
// global operator new of the benchmark executable.
#include <cstdint>

namespace swell::bench {

uint64_t AllocationCount();

}  // namespace swell::bench
