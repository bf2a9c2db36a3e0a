#pragma once
// Heap allocations made by this process so far (the global operator new is
// replaced in alloc_counter.cpp).
#include <cstdint>

namespace swell::bench {

uint64_t AllocationCount();

}  // namespace swell::bench
