// Ray and sphere casts: the closest hit, filtered by layer mask and trigger flag.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace swell {
namespace {

using physics_detail::FromBt;
using physics_detail::ToBt;

// Longer casts are shortened to this: fractions of longer rays lose precision.
constexpr float kMaxQueryDistance = 1e4f;

bool Accepts(const btBroadphaseProxy* proxy, int mask, bool ignoreTriggers) {
  if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return !(ignoreTriggers && !object->hasContactResponse());
}

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, int mask, bool ignoreTriggers)
      : ClosestRayResultCallback(from, to), ignoreTriggers_(ignoreTriggers) {
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(proxy, m_collisionFilterMask, ignoreTriggers_);
  }

 private:
  bool ignoreTriggers_;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, int mask, bool ignoreTriggers)
      : ClosestConvexResultCallback(from, to), ignoreTriggers_(ignoreTriggers) {
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(proxy, m_collisionFilterMask, ignoreTriggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    // Bullet reports a sphere that starts overlapping (or within its 1 mm
    // tolerance) at fraction 0; such colliders are ignored. Returning the
    // current best keeps later candidates, triangles included, in play.
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  bool ignoreTriggers_;
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit direction and usable length, or false for a query that cannot hit anything.
bool PrepareCast(const char* operation, Vec3 origin, Vec3& direction, float& maxDistance) {
  const float length = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || std::isnan(maxDistance)) {
    Log::Error(std::string("PhysicsWorld::") + operation +
               ": origin or direction is not finite, or the direction has no length");
    return false;
  }
  if (maxDistance <= 0) return false;
  direction /= length;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}


}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) const {
  if (!PrepareCast("Raycast", origin, direction, maxDistance)) return std::nullopt;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction * maxDistance);
  RayCallback callback(from, to, static_cast<int>(mask.bits), triggers == QueryTriggers::Ignore);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  const int slot = callback.m_collisionObject->getUserIndex();
  if (slot < 0) return std::nullopt;
  RaycastHit hit;
  hit.collider = impl_->IdOf(static_cast<uint32_t>(slot));
  hit.userKey = impl_->colliders[slot].userKey;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   QueryTriggers triggers) const {
  if (!PrepareCast("SphereCast", origin, direction, maxDistance)) return std::nullopt;
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Error("PhysicsWorld::SphereCast: radius is not a positive number");
    return std::nullopt;
  }
  const btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
  SweepCallback callback(from.getOrigin(), to.getOrigin(), static_cast<int>(mask.bits),
                         triggers == QueryTriggers::Ignore);
  impl_->world.convexSweepTest(&sphere, from, to, callback, 0);
  if (!callback.hasHit()) return std::nullopt;
  const int slot = callback.m_hitCollisionObject->getUserIndex();
  if (slot < 0) return std::nullopt;
  RaycastHit hit;
  hit.collider = impl_->IdOf(static_cast<uint32_t>(slot));
  hit.userKey = impl_->colliders[slot].userKey;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace swell
