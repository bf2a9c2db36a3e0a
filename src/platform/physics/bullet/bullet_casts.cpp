/*
 * Casts a ray or a moving sphere against one Bullet collision object and returns the closest hit.
 * Both functions start Bullet's closest-hit result at the fraction `within`, run the query and
 * copy the outcome into a BulletHit, or return nothing. The sphere's results pass through
 * SweepFallback, which filters out those at the very start.
 */
#include "platform/physics/bullet/bullet_casts.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace swell::physics_detail {
namespace {

// Bullet's sweep reports a sphere that starts overlapping a shape (or within
// its 1 mm tolerance) at fraction 0; such results are dropped. Returning the
// current best keeps later candidates, triangles included, in play.
class SweepFallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  using ClosestConvexResultCallback::ClosestConvexResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
};

}  // namespace

std::optional<BulletHit> RayWithBullet(btCollisionObject& object, const btVector3& from,
                                       const btVector3& to, btScalar within) {
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  // Bullet's default ray test for convex shapes is a faster, approximate one; this flag selects
  // the GJK convex cast instead.
  result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  // Only nearer hits register: with `to` 10 units away and `within` 0.5, anything past 5 units is
  // ignored.
  result.m_closestHitFraction = within;
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(),
                                  object.getWorldTransform(), result);
  if (!result.hasHit()) return std::nullopt;
  return BulletHit{result.m_closestHitFraction, result.m_hitPointWorld, result.m_hitNormalWorld};
}

std::optional<BulletHit> SweepWithBullet(btCollisionObject& object, btScalar radius,
                                         const btVector3& from, const btVector3& to,
                                         btScalar within) {
  const btSphereShape sphere(radius);
  SweepFallback result(from, to);
  result.m_closestHitFraction = within;
  // Both transforms have the identity rotation, so the sphere moves without turning.
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  // The final 0 is the allowed penetration.
  btCollisionWorld::objectQuerySingle(&sphere, start, end, &object, object.getCollisionShape(),
                                      object.getWorldTransform(), result, 0);
  if (!result.hasHit()) return std::nullopt;
  return BulletHit{result.m_closestHitFraction, result.m_hitPointWorld, result.m_hitNormalWorld};
}

}  // namespace swell::physics_detail
