// Ray and sphere casts: the closest hit, filtered by layer mask and trigger flag.
//
// Bullet's broadphase finds the candidates; boxes, spheres and capsules are then
// cast against exactly (shape_casts.cpp), which is both faster and more precise
// than Bullet's iterative casts. Other shapes (meshes) go through Bullet's own
// single-object casts.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/bullet/bullet_casts.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/detail/physics_world_impl.h"
#include "platform/physics/detail/shape_casts.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using physics_detail::BulletHit;
using physics_detail::CastOutcome;
using physics_detail::FromBt;
using physics_detail::LocalCast;
using physics_detail::LocalHit;
using physics_detail::RayDirection;
using physics_detail::ToBt;

// Longer casts are shortened to this: fractions of longer rays lose precision.
constexpr float kMaxQueryDistance = 1e4f;

bool Accepts(const btBroadphaseProxy* proxy, int mask, bool ignoreTriggers) {
  if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return !(ignoreTriggers && !object->hasContactResponse());
}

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
          KeepBullet(object, physics_detail::SweepWithBullet(*object, radius_, from_, to_,
                                                             best_ / maxDistance_));
        } else {
          KeepBullet(object,
                     physics_detail::RayWithBullet(*object, from_, to_, best_ / maxDistance_));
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

  void KeepBullet(const btCollisionObject* object, const std::optional<BulletHit>& hit) {
    if (hit) Keep(object, hit->fraction * maxDistance_, hit->point, hit->normal);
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
  for (const Candidate& candidate : candidates) {
    if (remaining == 0) return;
    const ReachBounds reach(candidate, radius);
    btCollisionObject* object = nullptr;
    btVector3 localDirection;
    for (size_t i = 0; i < casts.size(); ++i) {
      if (!open[i] || !MayReach(ray, reach, casts[i].From(), maxDistance)) {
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

// A radius of 0 casts a ray; a negative or non-finite one cannot be cast.
bool UsableRadius(float radius) {
  if (std::isfinite(radius) && radius >= 0) return true;
  Log::Error("PhysicsWorld::Cast: radius is not a positive number");
  return false;
}

// Casts alike but for their origins, which one row answers together.
bool Alike(const CastQuery& a, const CastQuery& b) {
  return a.direction == b.direction && a.distance == b.distance && a.radius == b.radius &&
         a.mask == b.mask && a.triggers == b.triggers;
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
  const int bits = static_cast<int>(mask.bits);
  const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
  ProbeCast cast(ToBt(origin), ToBt(direction), maxDistance, radius);
  physics_detail::ForEachAlongCast(broadphase, ToBt(origin), ToBt(direction), maxDistance, radius,
                                   [&](const btBroadphaseProxy* proxy) {
                                     if (!Accepts(proxy, bits, ignoreTriggers)) return;
                                     auto* object =
                                         static_cast<btCollisionObject*>(proxy->m_clientObject);
                                     if (object->getUserIndex() >= 0) cast.Consider(object);
                                   });
  if (!cast.HasHit()) return std::nullopt;
  return HitOf(static_cast<uint32_t>(cast.Object()->getUserIndex()), cast.Point(), cast.Normal(),
               cast.Distance());
}

std::optional<RaycastHit> PhysicsWorld::Cast(const CastQuery& query) const {
  Vec3 direction = query.direction;
  float maxDistance = query.distance;
  if (!PrepareCast("Cast", query.origin, direction, maxDistance)) return std::nullopt;
  if (!UsableRadius(query.radius)) return std::nullopt;
  return impl_->Cast(query.origin, query.radius, direction, maxDistance, query.mask,
                     query.triggers);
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
  const int bits = static_cast<int>(mask.bits);
  const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
  const size_t capacity = out.slots_.capacity();
  bool overflowed = false;
  physics_detail::ForEachLeafIn(
      impl_->broadphase, ToBt(min), ToBt(max), [&](const btDbvtNode* leaf) {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (!Accepts(proxy, bits, ignoreTriggers)) return;
        const int slot =
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
        if (slot < 0) return;
        if (out.slots_.size() == capacity) {
          overflowed = true;
          return;
        }
        // The broadphase tests its leaf's (possibly fattened) volume, not the proxy's bounds.
        out.slots_.push_back({static_cast<uint32_t>(slot), FromBt(leaf->volume.Mins()),
                              FromBt(leaf->volume.Maxs())});
      });
  out.complete_ = !overflowed;
}

bool PhysicsWorld::SetAnswers(const CastCandidates& near, const CastQuery& query) const {
  return near.complete_ && near.world_ == impl_.get() && near.worldChanges_ == impl_->changes &&
         near.mask_ == query.mask && near.triggers_ == query.triggers;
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

void PhysicsWorld::CastNear(const CastCandidates& near, std::span<const CastQuery> queries,
                            std::span<std::optional<RaycastHit>> closest,
                            std::span<bool> hits) const {
  const bool anyHit = closest.empty();
  for (size_t start = 0; start < queries.size();) {
    size_t count = 1;
    while (start + count < queries.size() && count < kRowChunk &&
           Alike(queries[start], queries[start + count])) {
      ++count;
    }
    CastRow(near, queries.subspan(start, count), anyHit ? closest : closest.subspan(start, count),
            anyHit ? hits.subspan(start, count) : hits);
    start += count;
  }
}

// Casts through gathered candidates, or through the whole world for those the
// set cannot answer: out of date, from another world, for another mask, or
// leaving its box.
void PhysicsWorld::CastRow(const CastCandidates& near, std::span<const CastQuery> row,
                           std::span<std::optional<RaycastHit>> closest,
                           std::span<bool> hits) const {
  const bool anyHit = closest.empty();
  auto answer = [&](size_t k, std::optional<RaycastHit> hit) {
    if (anyHit) {
      hits[k] = hit.has_value();
    } else {
      closest[k] = hit;
    }
  };
  const CastQuery& first = row[0];
  const float radius = first.radius;
  Vec3 direction = first.direction;
  float maxDistance = first.distance;
  if (!UsableRadius(radius) || !PrepareDirection("Cast", direction, maxDistance)) {
    for (size_t k = 0; k < row.size(); ++k) answer(k, std::nullopt);
    return;
  }
  const bool current = SetAnswers(near, first);
  const btVector3 along = ToBt(direction);
  const RayDirection ray(along);
  Impl& world = *impl_;
  auto objectOf = [&world](uint32_t slot) { return world.ObjectOf(world.colliders[slot]); };
  std::array<ProbeCast, kRowChunk> casts;
  std::array<bool, kRowChunk> among{};
  std::array<bool, kRowChunk> open{};
  const size_t count = row.size();
  // Usually the whole row lies inside the set's box, decided at once.
  Vec3 low = first.origin, high = first.origin;
  bool finite = true;
  for (const CastQuery& query : row) {
    low = glm::min(low, query.origin);
    high = glm::max(high, query.origin);
    finite = finite && Finite(query.origin);
  }
  const bool allInside =
      current && finite && StaysInside(near, low, high, radius, direction, maxDistance);
  for (size_t i = 0; i < count; ++i) {
    const Vec3 origin = row[i].origin;
    among[i] = open[i] = false;
    if (!allInside && !Finite(origin)) {
      LogUnusable("Cast");
      answer(i, std::nullopt);
    } else if (!allInside &&
               (!current || !StaysInside(near, origin, origin, radius, direction, maxDistance))) {
      answer(i, world.Cast(origin, radius, direction, maxDistance, first.mask, first.triggers));
    } else {
      casts[i] = ProbeCast(ToBt(origin), along, maxDistance, radius);
      among[i] = open[i] = true;
    }
  }
  CastAmong(near.slots_, std::span(casts.data(), count), std::span(open.data(), count), ray, radius,
            maxDistance, anyHit, objectOf);
  for (size_t i = 0; i < count; ++i) {
    if (!among[i]) continue;
    if (anyHit) {
      hits[i] = !open[i];
    } else if (casts[i].HasHit()) {
      const ProbeCast& cast = casts[i];
      closest[i] = world.HitOf(static_cast<uint32_t>(cast.Object()->getUserIndex()), cast.Point(),
                               cast.Normal(), cast.Distance());
    } else {
      closest[i] = std::nullopt;
    }
  }
}

void PhysicsWorld::Cast(const CastCandidates& near, std::span<const CastQuery> queries,
                        std::span<std::optional<RaycastHit>> hits) const {
  CastNear(near, queries, hits.first(queries.size()), {});
}

void PhysicsWorld::CastHits(const CastCandidates& near, std::span<const CastQuery> queries,
                            std::span<bool> hits) const {
  CastNear(near, queries, {}, hits.first(queries.size()));
}

}  // namespace swell
