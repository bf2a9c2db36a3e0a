// Live bytes of operator new: every allocation adds its usable size, every
// delete takes it away again.
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace swell::bench {
namespace {
std::atomic<int64_t> g_live{0};

void* Allocate(std::size_t size) {
  // A request for 0 bytes asks malloc for 1, because malloc(0) may return null, which would be
  // taken for a failure here.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // Counts the usable size, not the requested one: Release gets only the pointer and must subtract
  // the same figure.
  g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void Release(void* p) {
  if (p == nullptr) return;
  // The size must be read before free, after which the pointer may not be used.
  g_live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

int64_t LiveBytes() {
  return g_live.load(std::memory_order_relaxed);
}

}  // namespace swell::bench

void* operator new(std::size_t size) {
  return swell::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
  return swell::bench::Allocate(size);
}
void operator delete(void* p) noexcept {
  swell::bench::Release(p);
}
void operator delete[](void* p) noexcept {
  swell::bench::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  swell::bench::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  swell::bench::Release(p);
}
