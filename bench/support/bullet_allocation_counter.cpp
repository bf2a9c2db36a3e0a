// Bullet allocates outside operator new: its blocks through the physics
// layer's line-aligned allocator, anything else through its own unaligned
// hook (malloc underneath). Count both.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "allocation_counter.h"
#include "platform/physics/bullet/bullet_memory.h"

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
  swell::physics_detail::SetBlockAllocationHook(swell::bench::CountAllocation);
  return true;
}();
}  // namespace
