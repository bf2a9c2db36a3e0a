// Ray and sphere casts: the closest hit, filtered by layer mask and trigger flag.
//
// Bullet's broadphase finds the candidates; boxes, spheres and capsules are then
// cast against exactly (shape_casts.cpp), which is both faster and more precise
// than Bullet's iterative casts. Other shapes (meshes) go through Bullet's own
// single-object casts.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/detail/shape_casts.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using physics_detail::CastOutcome;
using physics_detail::FromBt;
using physics_detail::LocalCast;
using physics_detail::LocalHit;
using physics_detail::ToBt;

// Longer casts are shortened to this: fractions of longer rays lose precision.
constexpr float kMaxQueryDistance = 1e4f;

bool Accepts(const btBroadphaseProxy* proxy, int mask, bool ignoreTriggers) {
  if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return !(ignoreTriggers && !object->hasContactResponse());
}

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

// Visits the broadphase candidates along the cast and keeps the closest hit.
class CastCallback : public btBroadphaseRayCallback {
 public:
  CastCallback(const btVector3& from, const btVector3& direction, btScalar maxDistance,
               btScalar radius, int mask, bool ignoreTriggers)
      : from_(from),
        to_(from + direction * maxDistance),
        direction_(direction),
        maxDistance_(maxDistance),
        best_(maxDistance),
        radius_(radius),
        mask_(mask),
        ignoreTriggers_(ignoreTriggers) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = maxDistance;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!Accepts(proxy, mask_, ignoreTriggers_)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() < 0) return true;
    Consider(object);
    return true;
  }

  // Casts against one object that passed the mask and trigger filter.
  void Consider(btCollisionObject* object) { Consider(object, LocalOf(*object)); }

  // Whether the cast meets the object, without working out where when that is
  // plain. Only for a cast that has met nothing yet: it then stops.
  bool Meets(btCollisionObject* object) {
    const LocalCast local = LocalOf(*object);
    if (physics_detail::PlainlyHits(*object->getCollisionShape(), local)) return true;
    Consider(object, local);
    return HasHit();
  }

  bool HasHit() const { return object_ != nullptr; }
  const btCollisionObject* Object() const { return object_; }
  btScalar Distance() const { return best_; }
  const btVector3& Point() const { return point_; }
  const btVector3& Normal() const { return normal_; }

 private:
  LocalCast LocalOf(const btCollisionObject& object) const {
    const btTransform& pose = object.getWorldTransform();
    return {pose.invXform(from_), direction_ * pose.getBasis(), best_, radius_};
  }

  void Consider(btCollisionObject* object, const LocalCast& local) {
    const btTransform& pose = object->getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    LocalHit hit;
    switch (physics_detail::CastShape(*object->getCollisionShape(), local, hit)) {
      case CastOutcome::Hit:
        if (hit.distance < best_ || object_ == nullptr) {
          Keep(object, hit.distance, pose * hit.point, basis * hit.normal);
        }
        break;
      case CastOutcome::Miss:
        break;
      case CastOutcome::Unsupported:
        if (radius_ > 0) {
          SweepWithBullet(object);
        } else {
          RayWithBullet(object);
        }
        break;
    }
  }

  void Keep(const btCollisionObject* object, btScalar distance, const btVector3& point,
            const btVector3& normal) {
    object_ = object;
    best_ = distance;
    point_ = point;
    normal_ = normal.normalized();
  }

  void RayWithBullet(btCollisionObject* object) {
    btCollisionWorld::ClosestRayResultCallback result(from_, to_);
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    result.m_closestHitFraction = best_ / maxDistance_;
    const btTransform from(btQuaternion::getIdentity(), from_);
    const btTransform to(btQuaternion::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                    object->getWorldTransform(), result);
    if (result.hasHit()) {
      Keep(object, result.m_closestHitFraction * maxDistance_, result.m_hitPointWorld,
           result.m_hitNormalWorld);
    }
  }

  void SweepWithBullet(btCollisionObject* object) {
    const btSphereShape sphere(radius_);
    SweepFallback result(from_, to_);
    result.m_closestHitFraction = best_ / maxDistance_;
    const btTransform from(btQuaternion::getIdentity(), from_);
    const btTransform to(btQuaternion::getIdentity(), to_);
    btCollisionWorld::objectQuerySingle(&sphere, from, to, object, object->getCollisionShape(),
                                        object->getWorldTransform(), result, 0);
    if (result.hasHit()) {
      Keep(object, result.m_closestHitFraction * maxDistance_, result.m_hitPointWorld,
           result.m_hitNormalWorld);
    }
  }

  btVector3 from_;
  btVector3 to_;
  btVector3 direction_;
  btScalar maxDistance_;
  btScalar best_;
  btScalar radius_;
  int mask_;
  bool ignoreTriggers_;
  const btCollisionObject* object_ = nullptr;
  btVector3 point_{0, 0, 0};
  btVector3 normal_{0, 0, 0};
};

using Candidate = CastCandidates::Candidate;

// The broadphase's own test of a leaf against the cast: the same candidates
// reach the exact shape tests as in a cast through the whole world.
bool MayReach(const CastCallback& cast, const Candidate& candidate, const btVector3& from,
              btScalar radius) {
  const btVector3 reach(radius, radius, radius);
  const btVector3 bounds[2] = {ToBt(candidate.min) - reach, ToBt(candidate.max) + reach};
  btScalar enter = 1;
  return btRayAabb2(from, cast.m_rayDirectionInverse, cast.m_signs, bounds, enter, 0,
                    cast.m_lambda_max);
}

// Collects the accepted colliders whose bounds touch a box.
class GatherCallback : public btBroadphaseAabbCallback {
 public:
  GatherCallback(int mask, bool ignoreTriggers, std::vector<Candidate>& slots, size_t capacity)
      : mask_(mask), ignoreTriggers_(ignoreTriggers), slots_(slots), capacity_(capacity) {}

  bool process(const btBroadphaseProxy* proxy) override {
    if (!Accepts(proxy, mask_, ignoreTriggers_)) return true;
    const int slot = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
    if (slot < 0) return true;
    if (slots_.size() == capacity_) {
      overflowed_ = true;
      return false;
    }
    // The broadphase tests its leaf's (possibly fattened) volume, not the proxy's bounds.
    const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
    slots_.push_back({static_cast<uint32_t>(slot), FromBt(volume.Mins()), FromBt(volume.Maxs())});
    return true;
  }

  bool Overflowed() const { return overflowed_; }

 private:
  int mask_;
  bool ignoreTriggers_;
  std::vector<Candidate>& slots_;
  size_t capacity_;
  bool overflowed_ = false;
};

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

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

bool UsableRadius(float radius) {
  if (std::isfinite(radius) && radius > 0) return true;
  Log::Error("PhysicsWorld::SphereCast: radius is not a positive number");
  return false;
}

}  // namespace

RaycastHit PhysicsWorld::Impl::HitOf(uint32_t slot, const btVector3& point, const btVector3& normal,
                                     float distance) const {
  RaycastHit hit;
  hit.collider = IdOf(slot);
  hit.userKey = colliders[slot].userKey;
  hit.point = FromBt(point);
  hit.normal = FromBt(normal);
  hit.distance = distance;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::Impl::Cast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   QueryTriggers triggers) {
  const btVector3 from = ToBt(origin);
  CastCallback callback(from, ToBt(direction), maxDistance, radius, static_cast<int>(mask.bits),
                        triggers == QueryTriggers::Ignore);
  const btVector3 reach(radius, radius, radius);
  broadphase.rayTest(from, from + ToBt(direction) * maxDistance, callback, -reach, reach);
  if (!callback.HasHit()) return std::nullopt;
  return HitOf(static_cast<uint32_t>(callback.Object()->getUserIndex()), callback.Point(),
               callback.Normal(), callback.Distance());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) const {
  if (!PrepareCast("Raycast", origin, direction, maxDistance)) return std::nullopt;
  return impl_->Cast(origin, 0, direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   QueryTriggers triggers) const {
  if (!PrepareCast("SphereCast", origin, direction, maxDistance)) return std::nullopt;
  if (!UsableRadius(radius)) return std::nullopt;
  return impl_->Cast(origin, radius, direction, maxDistance, mask, triggers);
}

void PhysicsWorld::GatherCastCandidates(Vec3 min, Vec3 max, LayerMask mask, QueryTriggers triggers,
                                        CastCandidates& out) const {
  out.slots_.clear();
  out.min_ = min;
  out.max_ = max;
  out.mask_ = mask;
  out.triggers_ = triggers;
  out.world_ = impl_.get();
  out.worldChanges_ = impl_->changes;
  out.complete_ = false;
  if (!Finite(min) || !Finite(max)) return;
  GatherCallback gather(static_cast<int>(mask.bits), triggers == QueryTriggers::Ignore, out.slots_,
                        out.slots_.capacity());
  impl_->broadphase.aabbTest(ToBt(min), ToBt(max), gather);
  out.complete_ = !gather.Overflowed();
}

// A cast through gathered candidates, or through the whole world when they are
// out of date, from another world, or the cast leaves their box.
std::optional<RaycastHit> PhysicsWorld::CastNear(const CastCandidates& near, Vec3 origin,
                                                 float radius, Vec3 direction,
                                                 float maxDistance) const {
  if (!CanCastAmong(near, origin, radius, direction, maxDistance)) {
    return impl_->Cast(origin, radius, direction, maxDistance, near.mask_, near.triggers_);
  }
  return impl_->CastAmong(near.slots_, origin, radius, direction, maxDistance);
}

bool PhysicsWorld::CanCastAmong(const CastCandidates& near, Vec3 origin, float radius,
                                Vec3 direction, float maxDistance) const {
  // Everything a cast can touch lies within its swept bounds.
  const Vec3 end = origin + direction * maxDistance;
  const Vec3 reach(radius);
  const bool inside = glm::all(glm::greaterThanEqual(glm::min(origin, end) - reach, near.min_)) &&
                      glm::all(glm::lessThanEqual(glm::max(origin, end) + reach, near.max_));
  return near.complete_ && near.world_ == impl_.get() && near.worldChanges_ == impl_->changes &&
         inside;
}

std::optional<RaycastHit> PhysicsWorld::Impl::CastAmong(const std::vector<Candidate>& candidates,
                                                        Vec3 origin, float radius, Vec3 direction,
                                                        float maxDistance) {
  const btVector3 from = ToBt(origin);
  // The mask and trigger filters were applied when the candidates were gathered.
  CastCallback callback(from, ToBt(direction), maxDistance, radius, -1, false);
  for (const Candidate& candidate : candidates) {
    if (MayReach(callback, candidate, from, radius)) {
      callback.Consider(ObjectOf(colliders[candidate.slot]));
    }
  }
  if (!callback.HasHit()) return std::nullopt;
  return HitOf(static_cast<uint32_t>(callback.Object()->getUserIndex()), callback.Point(),
               callback.Normal(), callback.Distance());
}

// Until the first hit, the closest-hit cast above sees exactly what this one
// sees, so stopping there gives its answer to "anything hit?".
bool PhysicsWorld::HitsNear(const CastCandidates& near, Vec3 origin, float radius, Vec3 direction,
                            float maxDistance) const {
  if (!CanCastAmong(near, origin, radius, direction, maxDistance)) {
    return impl_->Cast(origin, radius, direction, maxDistance, near.mask_, near.triggers_)
        .has_value();
  }
  const btVector3 from = ToBt(origin);
  CastCallback callback(from, ToBt(direction), maxDistance, radius, -1, false);
  for (const Candidate& candidate : near.slots_) {
    if (MayReach(callback, candidate, from, radius) &&
        callback.Meets(impl_->ObjectOf(impl_->colliders[candidate.slot]))) {
      return true;
    }
  }
  return false;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const CastCandidates& near, Vec3 origin,
                                                Vec3 direction, float maxDistance) const {
  if (!PrepareCast("Raycast", origin, direction, maxDistance)) return std::nullopt;
  return CastNear(near, origin, 0, direction, maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const CastCandidates& near, Vec3 origin,
                                                   float radius, Vec3 direction,
                                                   float maxDistance) const {
  if (!PrepareCast("SphereCast", origin, direction, maxDistance)) return std::nullopt;
  if (!UsableRadius(radius)) return std::nullopt;
  return CastNear(near, origin, radius, direction, maxDistance);
}

bool PhysicsWorld::RaycastHits(const CastCandidates& near, Vec3 origin, Vec3 direction,
                               float maxDistance) const {
  if (!PrepareCast("Raycast", origin, direction, maxDistance)) return false;
  return HitsNear(near, origin, 0, direction, maxDistance);
}

bool PhysicsWorld::SphereCastHits(const CastCandidates& near, Vec3 origin, float radius,
                                  Vec3 direction, float maxDistance) const {
  if (!PrepareCast("SphereCast", origin, direction, maxDistance)) return false;
  if (!UsableRadius(radius)) return false;
  return HitsNear(near, origin, radius, direction, maxDistance);
}

}  // namespace swell
