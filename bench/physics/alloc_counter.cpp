// Counts every heap allocation: the global operator new is replaced, and
// Bullet's own allocator (which calls malloc directly) is routed through here.
#include "alloc_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* BulletAllocate(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

void BulletFree(void* p) {
  std::free(p);
}

const bool installed = [] {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  return true;
}();
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace swell::bench {
uint64_t AllocationCount() {
  return installed ? allocations.load(std::memory_order_relaxed) : 0;
}
}  // namespace swell::bench
