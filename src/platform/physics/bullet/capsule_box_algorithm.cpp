#include "platform/physics/bullet/capsule_box_algorithm.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>
#include <new>

namespace swell::physics_detail {
namespace {

// Every algorithm comes from the dispatcher's pool, whose slots fit Bullet's own.
static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

// A quadratic flatter than this (relative to the segment's squared length) is
// treated as constant: the segment runs parallel to the faces it is closest to.
constexpr btScalar kFlat = 1e-12f;

btScalar SquaredDistanceOutside(const btVector3& p, const btVector3& half, btVector3& onBox) {
  btScalar sum = 0;
  for (int i = 0; i < 3; ++i) {
    onBox[i] = std::clamp(p[i], -half[i], half[i]);
    const btScalar gap = p[i] - onBox[i];
    sum += gap * gap;
  }
  return sum;
}

}  // namespace

// The squared distance from the segment's point at t to the box is a convex
// quadratic between the t where the point crosses a face plane (each axis adds
// (x - h)^2 outside its slab, nothing inside). Each piece is minimised exactly,
// and the smallest piece minimum is the closest point.
SegmentBoxClosest ClosestSegmentBox(const btVector3& from, const btVector3& to,
                                    const btVector3& halfExtents) {
  const btVector3 d = to - from;
  btScalar breaks[8];
  int count = 0;
  breaks[count++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const btScalar side : {-halfExtents[i], halfExtents[i]}) {
      const btScalar t = (side - from[i]) / d[i];
      if (t > 0 && t < 1) breaks[count++] = t;
    }
  }
  breaks[count++] = 1;
  // At most eight: insertion sort.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
  }

  const btScalar flat = kFlat * d.length2();
  SegmentBoxClosest best{from, from, BT_LARGE_FLOAT};
  for (int k = 0; k + 1 < count; ++k) {
    const btScalar lo = breaks[k];
    const btScalar hi = breaks[k + 1];
    const btScalar mid = (lo + hi) / 2;
    // On this piece the squared distance is a*t^2 + 2*b*t + c.
    btScalar a = 0;
    btScalar b = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = from[i] + mid * d[i];
      if (x > halfExtents[i]) {
        a += d[i] * d[i];
        b += d[i] * (from[i] - halfExtents[i]);
      } else if (x < -halfExtents[i]) {
        a += d[i] * d[i];
        b += d[i] * (from[i] + halfExtents[i]);
      }
    }
    const btScalar t = a > flat ? std::clamp(-b / a, lo, hi) : mid;
    const btVector3 onSegment = from + d * t;
    btVector3 onBox(0, 0, 0);
    const btScalar distanceSquared = SquaredDistanceOutside(onSegment, halfExtents, onBox);
    if (distanceSquared < best.distanceSquared) best = {onSegment, onBox, distanceSquared};
  }
  return best;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1,
                                         btCollisionAlgorithmCreateFunc* deepFallback)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      manifold_(info.m_manifold),
      deepFallback_(deepFallback) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (deep_ != nullptr) {
    deep_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(deep_);
  }
  if (ownManifold_ && manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ != nullptr && ownManifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
  if (manifold_ == nullptr) {
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
  }
  result->setPersistentManifold(manifold_);

  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* capsuleWrap = capsuleFirst ? body0 : body1;
  const btCollisionObjectWrapper* boxWrap = capsuleFirst ? body1 : body0;
  const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleWrap->getCollisionShape());
  const auto& box = static_cast<const btBoxShape&>(*boxWrap->getCollisionShape());
  const btTransform& boxPose = boxWrap->getWorldTransform();

  // The capsule's core segment in the box's frame.
  const btTransform inBox = boxPose.inverseTimes(capsuleWrap->getWorldTransform());
  const btVector3 halfSegment =
      inBox.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
  const SegmentBoxClosest closest =
      ClosestSegmentBox(inBox.getOrigin() - halfSegment, inBox.getOrigin() + halfSegment,
                        box.getHalfExtentsWithoutMargin());
  if (closest.distanceSquared <= kCoreTouch * kCoreTouch) {
    return CollideDeep(body0, body1, info, result);
  }

  const btScalar coreDistance = btSqrt(closest.distanceSquared);
  const btScalar distance = coreDistance - capsule.getMargin() - box.getMargin();
  const btScalar threshold =
      manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
  if (distance < threshold) {
    // From the box towards the capsule, in the world.
    const btVector3 normal =
        boxPose.getBasis() * ((closest.onSegment - closest.onBox) / coreDistance);
    if (capsuleFirst) {
      result->addContactPoint(normal, boxPose(closest.onBox) + normal * box.getMargin(), distance);
    } else {
      result->addContactPoint(-normal, boxPose(closest.onSegment) - normal * capsule.getMargin(),
                              distance);
    }
  }
  if (ownManifold_) result->refreshContactPoints();
}

void CapsuleBoxAlgorithm::CollideDeep(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1,
                                      const btDispatcherInfo& info, btManifoldResult* result) {
  if (deep_ == nullptr) {
    btCollisionAlgorithmConstructionInfo shared;
    shared.m_dispatcher1 = m_dispatcher;
    shared.m_manifold = manifold_;
    deep_ = deepFallback_->CreateCollisionAlgorithm(shared, body0, body1);
  }
  deep_->processCollision(body0, body1, info, result);
  // The fallback shares the manifold, so it leaves the refresh to its owner.
  if (ownManifold_) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (memory) CapsuleBoxAlgorithm(info, body0, body1, deepFallback_);
}

void UseCapsuleBoxAlgorithm(btCollisionDispatcher& dispatcher,
                            CapsuleBoxAlgorithm::CreateFunc& func) {
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &func);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &func);
}

}  // namespace swell::physics_detail
