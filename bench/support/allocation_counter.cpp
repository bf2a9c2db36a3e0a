/*
 * Replaces the plain and array forms of operator new and delete with malloc and free, so that an
 * allocation through them passes one process-wide counter first. Code with its own allocator feeds
 * the same counter through CountAllocation. Readers take the count before and after a stretch of
 * work and subtract, since nothing here resets it.
 */
#include "allocation_counter.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<bool> g_trap{false};

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_trap.load(std::memory_order_relaxed)) std::raise(SIGTRAP);
}

void* CountedAllocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which would be mistaken for running out of memory, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
  return CountedAllocate(size);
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
  return g_allocations.load(std::memory_order_relaxed);
}
void CountAllocation() {
  Count();
}
void TrapAllocations(bool on) {
  g_trap.store(on, std::memory_order_relaxed);
}
}  // namespace swell::bench
