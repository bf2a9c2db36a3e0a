// Bullet allocates through its own hook (malloc underneath): count those too.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "allocation_counter.h"

namespace {
void* BulletAllocate(size_t size) {
  swell::bench::CountAllocation();
  return std::malloc(size);
}
void BulletFree(void* p) {
  std::free(p);
}

const bool g_installed = [] {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  return true;
}();
}  // namespace
