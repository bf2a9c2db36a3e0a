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
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/detail/shape_casts.h"
#include "platform/physics/bullet/tree_query.h"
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

// One cast's search: it is offered colliders one by one and keeps the closest hit.
class ProbeCast {
 public:
  // Unset, for a row's storage; assigned before use.
  ProbeCast() {}
  ProbeCast(const btVector3& from, const btVector3& direction, btScalar maxDistance,
            btScalar radius)
      : from_(from),
        to_(from + direction * maxDistance),
        direction_(direction),
        maxDistance_(maxDistance),
        best_(maxDistance),
        radius_(radius),
        object_(nullptr),
        point_(0, 0, 0),
        normal_(0, 0, 0) {}

  // Casts against one object that passed the mask and trigger filter.
  void Consider(btCollisionObject* object) { Consider(object, LocalDirection(*object)); }
  // The same, given LocalDirection(*object), which casts along one direction share.
  void Consider(btCollisionObject* object, const btVector3& localDirection) {
    ConsiderLocal(object, LocalOf(*object, localDirection));
  }

  // Whether the cast meets the object, without working out where when that is
  // plain. Only for a cast that has met nothing yet: it then stops.
  bool Meets(btCollisionObject* object, const btVector3& localDirection) {
    const LocalCast local = LocalOf(*object, localDirection);
    if (physics_detail::PlainlyHits(*object->getCollisionShape(), local)) return true;
    ConsiderLocal(object, local);
    return HasHit();
  }

  // The cast's direction in the object's frame.
  static btVector3 LocalDirection(const btCollisionObject& object, const btVector3& direction) {
    return direction * object.getWorldTransform().getBasis();
  }

  const btVector3& From() const { return from_; }
  bool HasHit() const { return object_ != nullptr; }
  const btCollisionObject* Object() const { return object_; }
  btScalar Distance() const { return best_; }
  const btVector3& Point() const { return point_; }
  const btVector3& Normal() const { return normal_; }

 private:
  btVector3 LocalDirection(const btCollisionObject& object) const {
    return LocalDirection(object, direction_);
  }
  LocalCast LocalOf(const btCollisionObject& object, const btVector3& localDirection) const {
    return {object.getWorldTransform().invXform(from_), localDirection, best_, radius_};
  }

  void ConsiderLocal(btCollisionObject* object, const LocalCast& local) {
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
  const btCollisionObject* object_;
  btVector3 point_;
  btVector3 normal_;
};

// The broadphase's view of a cast direction: its inverse and signs per axis.
struct RayDirection {
  explicit RayDirection(const btVector3& along) : direction(along) {
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      signs[i] = inverse[i] < 0;
    }
  }
  btVector3 direction;
  btVector3 inverse;
  unsigned int signs[3];
};

// Visits the broadphase candidates along the cast and keeps the closest hit.
class CastCallback : public btBroadphaseRayCallback {
 public:
  CastCallback(const btVector3& from, const btVector3& direction, btScalar maxDistance,
               btScalar radius, int mask, bool ignoreTriggers)
      : cast_(from, direction, maxDistance, radius), mask_(mask), ignoreTriggers_(ignoreTriggers) {
    const RayDirection ray(direction);
    m_rayDirectionInverse = ray.inverse;
    std::copy(std::begin(ray.signs), std::end(ray.signs), std::begin(m_signs));
    m_lambda_max = maxDistance;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!Accepts(proxy, mask_, ignoreTriggers_)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() < 0) return true;
    cast_.Consider(object);
    return true;
  }

  const ProbeCast& Cast() const { return cast_; }

 private:
  ProbeCast cast_;
  int mask_;
  bool ignoreTriggers_;
};

using Candidate = CastCandidates::Candidate;

// A candidate's bounds grown by a cast's radius, as the broadphase grows its
// leaves for that cast.
struct ReachBounds {
  ReachBounds(const Candidate& candidate, btScalar radius) {
    const btVector3 reach(radius, radius, radius);
    bounds[0] = ToBt(candidate.min) - reach;
    bounds[1] = ToBt(candidate.max) + reach;
  }
  btVector3 bounds[2];
};

// The broadphase's own test of a leaf against the cast: the same candidates
// reach the exact shape tests as in a cast through the whole world.
bool MayReach(const RayDirection& ray, const ReachBounds& reach, const btVector3& from,
              btScalar maxDistance) {
  btScalar enter = 1;
  return btRayAabb2(from, ray.inverse, ray.signs, reach.bounds, enter, 0, maxDistance);
}

// A cheap test that implies MayReach() is false, for casts along the axes:
// on an axis the cast does not move along, the slab test multiplies the
// distance to the bounds by BT_LARGE_FLOAT (1e18). An origin more than
// kSlabSlack outside them on that axis gives an entry at or past about 1e12,
// beyond any cast (at most kMaxQueryDistance), or an exit far behind its
// start: the slab test rejects it whatever the other axes say.
struct StillAxes {
  static constexpr btScalar kSlabSlack = 1e-3f;
  explicit StillAxes(const RayDirection& ray) {
    for (int a = 0; a < 3; ++a) {
      if (ray.direction[a] == 0) axes[count++] = a;
    }
  }
  bool SurelyMisses(const ReachBounds& reach, const btVector3& from) const {
    for (int k = 0; k < count; ++k) {
      const int a = axes[k];
      if (from[a] < reach.bounds[0][a] - kSlabSlack || from[a] > reach.bounds[1][a] + kSlabSlack) {
        return true;
      }
    }
    return false;
  }
  int axes[3] = {0, 0, 0};
  int count = 0;
};
static_assert(kMaxQueryDistance < 1e12f, "the still-axis test relies on short casts");

// Offers the candidates, in their order, to each open cast that may reach
// them: each cast sees exactly the sequence it would see alone, while a
// candidate's bounds and object are set up once for all. The mask and trigger
// filters were applied when the candidates were gathered. With `anyHit` a
// cast closes (`open` false) at its first hit.
template <class ObjectOf>
void CastAmong(const std::vector<Candidate>& candidates, std::span<ProbeCast> casts,
               std::span<bool> open, const RayDirection& ray, btScalar radius, btScalar maxDistance,
               bool anyHit, const ObjectOf& objectOf) {
  size_t remaining = static_cast<size_t>(std::count(open.begin(), open.end(), true));
  const StillAxes still(ray);
  for (const Candidate& candidate : candidates) {
    if (remaining == 0) return;
    const ReachBounds reach(candidate, radius);
    btCollisionObject* object = nullptr;
    btVector3 localDirection;
    for (size_t i = 0; i < casts.size(); ++i) {
      if (!open[i] || still.SurelyMisses(reach, casts[i].From()) ||
          !MayReach(ray, reach, casts[i].From(), maxDistance)) {
        continue;
      }
      if (object == nullptr) {
        object = objectOf(candidate.slot);
        localDirection = ProbeCast::LocalDirection(*object, ray.direction);
      }
      if (!anyHit) {
        casts[i].Consider(object, localDirection);
      } else if (casts[i].Meets(object, localDirection)) {
        open[i] = false;
        --remaining;
      }
    }
  }
}

// Collects the accepted colliders among the broadphase leaves it is shown.
// A leaf's answer lies two scattered reads away (its proxy, then the
// proxy's object), and in a race with many courses neither is in the cache.
// Leaves are therefore taken in batches and read in stages, each stage
// fetching for the whole batch what the next one reads, so that a batch waits
// on memory about once per stage rather than twice per leaf. The order of
// the leaves is kept.
class LeafGatherer {
 public:
  LeafGatherer(int mask, bool ignoreTriggers, std::vector<Candidate>& slots, size_t capacity)
      : mask_(mask), ignoreTriggers_(ignoreTriggers), slots_(slots), capacity_(capacity) {}

  void Visit(const btDbvtNode* leaf) {
    if (waiting_ == kBatch) Flush();
    PrefetchLines(leaf->data);
    batch_[waiting_++] = leaf;
  }

  // Settles the waiting leaves; call once after the last Visit.
  void Flush() {
    int accepted = 0;
    for (int i = 0; i < waiting_; ++i) {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(batch_[i]->data);
      if ((proxy->m_collisionFilterGroup & mask_) == 0) continue;
      physics_detail::PrefetchObjectFlags(proxy->m_clientObject);
      batch_[accepted++] = batch_[i];
    }
    for (int i = 0; i < accepted; ++i) Take(batch_[i]);
    waiting_ = 0;
  }

  bool Overflowed() const { return overflowed_; }

 private:
  static constexpr int kBatch = 32;

  void Take(const btDbvtNode* leaf) {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    if (!Accepts(proxy, mask_, ignoreTriggers_)) return;
    const int slot = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
    if (slot < 0) return;
    if (slots_.size() == capacity_) {
      overflowed_ = true;
      return;
    }
    // The broadphase tests its leaf's (possibly fattened) volume, not the proxy's bounds.
    slots_.push_back(
        {static_cast<uint32_t>(slot), FromBt(leaf->volume.Mins()), FromBt(leaf->volume.Maxs())});
  }

  int mask_;
  bool ignoreTriggers_;
  std::vector<Candidate>& slots_;
  size_t capacity_;
  bool overflowed_ = false;
  const btDbvtNode* batch_[kBatch];
  int waiting_ = 0;
};

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void LogUnusable(const char* operation) {
  Log::Error(std::string("PhysicsWorld::") + operation +
             ": origin or direction is not finite, or the direction has no length");
}

// Unit direction and usable length, or false for casts that cannot hit anything.
bool PrepareDirection(const char* operation, Vec3& direction, float& maxDistance) {
  const float length = glm::length(direction);
  if (!std::isfinite(length) || length < 1e-12f || std::isnan(maxDistance)) {
    LogUnusable(operation);
    return false;
  }
  if (maxDistance <= 0) return false;
  direction /= length;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

bool PrepareCast(const char* operation, Vec3 origin, Vec3& direction, float& maxDistance) {
  if (!Finite(origin)) {
    LogUnusable(operation);
    return false;
  }
  return PrepareDirection(operation, direction, maxDistance);
}

bool UsableRadius(float radius) {
  if (std::isfinite(radius) && radius > 0) return true;
  Log::Error("PhysicsWorld::SphereCast: radius is not a positive number");
  return false;
}

// Casts of one row are answered in chunks of this many, kept on the stack.
constexpr size_t kRowChunk = 24;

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
  const ProbeCast& cast = callback.Cast();
  if (!cast.HasHit()) return std::nullopt;
  return HitOf(static_cast<uint32_t>(cast.Object()->getUserIndex()), cast.Point(), cast.Normal(),
               cast.Distance());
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
  LeafGatherer gather(static_cast<int>(mask.bits), triggers == QueryTriggers::Ignore, out.slots_,
                      out.slots_.capacity());
  // What the broadphase's own box test does: its moving set, then its still one.
  const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
  const auto visit = [&gather](const btDbvtNode* leaf) { gather.Visit(leaf); };
  physics_detail::ForEachLeafIn(impl_->broadphase.m_sets[0], bounds, visit);
  physics_detail::ForEachLeafIn(impl_->broadphase.m_sets[1], bounds, visit);
  gather.Flush();
  out.complete_ = !gather.Overflowed();
}

bool PhysicsWorld::SetIsCurrent(const CastCandidates& near) const {
  return near.complete_ && near.world_ == impl_.get() && near.worldChanges_ == impl_->changes;
}

// Everything a cast can touch lies within its swept bounds. Those bounds
// grow with each coordinate of the origin (float sums and minima round
// monotonically), so the corners of a box of origins decide for all of them.
bool PhysicsWorld::StaysInside(const CastCandidates& near, Vec3 low, Vec3 high, float radius,
                               Vec3 direction, float maxDistance) {
  const Vec3 along = direction * maxDistance;
  const Vec3 reach(radius);
  return glm::all(glm::greaterThanEqual(glm::min(low, low + along) - reach, near.min_)) &&
         glm::all(glm::lessThanEqual(glm::max(high, high + along) + reach, near.max_));
}

// Casts through gathered candidates, or through the whole world for those the
// set cannot answer: out of date, from another world, or leaving its box.
// Fills `closest`, or with `closest` empty the any-hit answers `hits`.
void PhysicsWorld::CastRowNear(const CastCandidates& near, std::span<const Vec3> origins,
                               float radius, Vec3 direction, float maxDistance,
                               std::span<std::optional<RaycastHit>> closest,
                               std::span<bool> hits) const {
  const char* operation = radius > 0 ? "SphereCast" : "Raycast";
  const bool anyHit = closest.empty();
  auto answer = [&](size_t k, std::optional<RaycastHit> hit) {
    if (anyHit) {
      hits[k] = hit.has_value();
    } else {
      closest[k] = hit;
    }
  };
  if (!PrepareDirection(operation, direction, maxDistance)) {
    for (size_t k = 0; k < origins.size(); ++k) answer(k, std::nullopt);
    return;
  }
  const bool current = SetIsCurrent(near);
  const btVector3 along = ToBt(direction);
  const RayDirection ray(along);
  Impl& world = *impl_;
  auto objectOf = [&world](uint32_t slot) { return world.ObjectOf(world.colliders[slot]); };
  std::array<ProbeCast, kRowChunk> casts;
  std::array<bool, kRowChunk> among{};
  std::array<bool, kRowChunk> open{};
  for (size_t start = 0; start < origins.size(); start += kRowChunk) {
    const size_t count = std::min(kRowChunk, origins.size() - start);
    const std::span<const Vec3> chunk = origins.subspan(start, count);
    // Usually the whole chunk lies inside the set's box, decided at once.
    Vec3 low = chunk[0], high = chunk[0];
    bool finite = true;
    for (const Vec3 origin : chunk) {
      low = glm::min(low, origin);
      high = glm::max(high, origin);
      finite = finite && Finite(origin);
    }
    const bool allInside =
        current && finite && StaysInside(near, low, high, radius, direction, maxDistance);
    for (size_t i = 0; i < count; ++i) {
      const Vec3 origin = chunk[i];
      among[i] = open[i] = false;
      if (!allInside && !Finite(origin)) {
        LogUnusable(operation);
        answer(start + i, std::nullopt);
      } else if (!allInside &&
                 (!current || !StaysInside(near, origin, origin, radius, direction, maxDistance))) {
        answer(start + i,
               world.Cast(origin, radius, direction, maxDistance, near.mask_, near.triggers_));
      } else {
        casts[i] = ProbeCast(ToBt(origin), along, maxDistance, radius);
        among[i] = open[i] = true;
      }
    }
    CastAmong(near.slots_, std::span(casts.data(), count), std::span(open.data(), count), ray,
              radius, maxDistance, anyHit, objectOf);
    for (size_t i = 0; i < count; ++i) {
      if (!among[i]) continue;
      if (anyHit) {
        hits[start + i] = !open[i];
      } else if (casts[i].HasHit()) {
        const ProbeCast& cast = casts[i];
        closest[start + i] = world.HitOf(static_cast<uint32_t>(cast.Object()->getUserIndex()),
                                         cast.Point(), cast.Normal(), cast.Distance());
      } else {
        closest[start + i] = std::nullopt;
      }
    }
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const CastCandidates& near, Vec3 origin,
                                                Vec3 direction, float maxDistance) const {
  std::optional<RaycastHit> hit;
  CastRowNear(near, {&origin, 1}, 0, direction, maxDistance, {&hit, 1}, {});
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const CastCandidates& near, Vec3 origin,
                                                   float radius, Vec3 direction,
                                                   float maxDistance) const {
  if (!UsableRadius(radius)) return std::nullopt;
  std::optional<RaycastHit> hit;
  CastRowNear(near, {&origin, 1}, radius, direction, maxDistance, {&hit, 1}, {});
  return hit;
}

bool PhysicsWorld::RaycastHits(const CastCandidates& near, Vec3 origin, Vec3 direction,
                               float maxDistance) const {
  bool hit = false;
  CastRowNear(near, {&origin, 1}, 0, direction, maxDistance, {}, {&hit, 1});
  return hit;
}

bool PhysicsWorld::SphereCastHits(const CastCandidates& near, Vec3 origin, float radius,
                                  Vec3 direction, float maxDistance) const {
  if (!UsableRadius(radius)) return false;
  bool hit = false;
  CastRowNear(near, {&origin, 1}, radius, direction, maxDistance, {}, {&hit, 1});
  return hit;
}

void PhysicsWorld::RaycastRow(const CastCandidates& near, std::span<const Vec3> origins,
                              Vec3 direction, float maxDistance,
                              std::span<std::optional<RaycastHit>> hits) const {
  CastRowNear(near, origins, 0, direction, maxDistance, hits, {});
}

void PhysicsWorld::SphereCastRow(const CastCandidates& near, std::span<const Vec3> origins,
                                 float radius, Vec3 direction, float maxDistance,
                                 std::span<std::optional<RaycastHit>> hits) const {
  if (!UsableRadius(radius)) {
    std::fill(hits.begin(), hits.end(), std::nullopt);
    return;
  }
  CastRowNear(near, origins, radius, direction, maxDistance, hits, {});
}

void PhysicsWorld::RaycastHitsRow(const CastCandidates& near, std::span<const Vec3> origins,
                                  Vec3 direction, float maxDistance, std::span<bool> hits) const {
  CastRowNear(near, origins, 0, direction, maxDistance, {}, hits);
}

void PhysicsWorld::SphereCastHitsRow(const CastCandidates& near, std::span<const Vec3> origins,
                                     float radius, Vec3 direction, float maxDistance,
                                     std::span<bool> hits) const {
  if (!UsableRadius(radius)) {
    std::fill(hits.begin(), hits.end(), false);
    return;
  }
  CastRowNear(near, origins, radius, direction, maxDistance, {}, hits);
}

}  // namespace swell
