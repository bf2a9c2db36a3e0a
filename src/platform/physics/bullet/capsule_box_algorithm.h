#pragma once
// Contacts between a capsule and a box in closed form (internal header).
//
// Bullet collides the pair with GJK, iteratively; the runners' capsules stand
// on box ground every step, so this algorithm finds the same contact directly:
// the closest points of the capsule's core segment and the box's core (its
// extents less the margin), then both margins (the capsule's radius, the box's
// rounding) taken off. A segment that reaches the core box (a capsule sunk
// through nearly its whole radius) is handed to Bullet's own convex algorithm.
#include <btBulletCollisionCommon.h>

namespace swell::physics_detail {

// Closest points of a segment and an axis-aligned box centred on the origin.
struct SegmentBoxClosest {
  btVector3 onSegment;
  btVector3 onBox;
  btScalar distanceSquared;
};

SegmentBoxClosest ClosestSegmentBox(const btVector3& from, const btVector3& to,
                                    const btVector3& halfExtents);

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  // Closer than this between the cores, the contact normal is not well defined
  // in single precision; Bullet's penetration solver takes over.
  static constexpr btScalar kCoreTouch = 1e-3f;

  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                      btCollisionAlgorithmCreateFunc* deepFallback);
  ~CapsuleBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  // The world never sweeps pairs (no continuous collision), as Bullet's convex
  // algorithms do without it.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Creates the algorithm for either order of the pair; `deepFallback` is
  // Bullet's create function for the pair, used when the cores meet.
  class CreateFunc : public btCollisionAlgorithmCreateFunc {
   public:
    explicit CreateFunc(btCollisionAlgorithmCreateFunc* deepFallback)
        : deepFallback_(deepFallback) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

   private:
    btCollisionAlgorithmCreateFunc* deepFallback_;
  };

 private:
  void CollideDeep(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                   const btDispatcherInfo& info, btManifoldResult* result);

  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
  btCollisionAlgorithmCreateFunc* deepFallback_;
  // Made on the first deep contact; it shares this algorithm's manifold.
  btCollisionAlgorithm* deep_ = nullptr;
};

// Makes the dispatcher collide capsules with boxes (both orders) through `func`,
// which must outlive the dispatcher's algorithms.
void UseCapsuleBoxAlgorithm(btCollisionDispatcher& dispatcher,
                            CapsuleBoxAlgorithm::CreateFunc& func);

}  // namespace swell::physics_detail
