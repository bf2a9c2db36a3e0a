#pragma once
// Heap allocations made by this process so far. A benchmark that links
// swell_alloc_counter replaces the global operator new to count them (and,
// with swell_bullet_alloc_counter, Bullet's own allocator too).
#include <cstdint>

namespace swell::bench {

uint64_t AllocationCount();
// Counts one allocation made outside operator new (a library's own allocator).
void CountAllocation();
// While on, every counted allocation raises SIGTRAP: run a benchmark under a
// debugger to see the stack of an allocation that should not happen.
void TrapAllocations(bool on);

}  // namespace swell::bench
