#pragma once
// Top-down rebuild of a broadphase tree (internal header).
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace swell::physics_detail {

// Rebuilds the tree into the very shape btDbvt::optimizeTopDown() gives it
// (same splits, same merges, same child order), so pairs and queries meet
// leaves in the same order as before. Bullet's bottom-up stage re-measures
// every pair of up to 128 nodes after each merge; this one keeps the pair
// sizes and each row's smallest, so a course of thousands of colliders
// rebuilds in a fraction of the time.
void RebuildTopDown(btDbvt& tree);

// Both of the broadphase's trees (its moving set and its still one), rebuilt as above.
inline void RebuildBroadphaseTrees(btDbvtBroadphase& broadphase) {
  RebuildTopDown(broadphase.m_sets[0]);
  RebuildTopDown(broadphase.m_sets[1]);
}

}  // namespace swell::physics_detail
