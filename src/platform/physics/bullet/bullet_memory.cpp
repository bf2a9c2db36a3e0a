/*
 * Serves Bullet's aligned allocations from the C library, with 64-byte alignment for blocks of 64
 * bytes or more, after calling the hook if one is set.
 */
#include "platform/physics/bullet/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace swell::physics_detail {

namespace {

constexpr size_t kLine = 64;

void (*g_allocationHook)() = nullptr;

void* AllocateBlock(size_t size, int alignment) {
  if (g_allocationHook != nullptr) g_allocationHook();
  // A 100-byte block is aligned to 64 and takes 128 bytes; a 40-byte one requested at 16 takes 48.
  const size_t align =
      size >= kLine ? kLine : std::max(static_cast<size_t>(alignment), alignof(std::max_align_t));
  // aligned_alloc wants a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void FreeBlock(void* block) {
  std::free(block);
}

}  // namespace

void SetBlockAllocationHook(void (*hook)()) {
  g_allocationHook = hook;
}

void UseLineAlignedBlocks() {
  btAlignedAllocSetCustomAligned(AllocateBlock, FreeBlock);
}

}  // namespace swell::physics_detail
