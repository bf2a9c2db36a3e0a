#pragma once
// Where Bullet's blocks come from (internal header).

namespace swell::physics_detail {

// Makes every Bullet block of a cache line or more start on a line of its
// own. Bullet's default aligns by over-allocating and offsetting, so its
// 64-byte tree nodes land 96 bytes apart, most of them across two lines, and
// a run holds some 7 % more memory at its peak. Runs before the first Bullet
// allocation (at start-up) and must never change afterwards: blocks are
// freed as allocated.
void UseLineAlignedBlocks();

// Called on every Bullet block allocation when set (benchmarks count them:
// these blocks bypass both operator new and Bullet's unaligned hook).
void SetBlockAllocationHook(void (*hook)());

}  // namespace swell::physics_detail
