#pragma once
// Scene queries against the colliders of the loaded scenes.
#include <span>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/physics/cast_candidates.h"

namespace swell {

class Collider;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHitInfo {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Transform* transform() const;
};

class Physics {
 public:
  // Triggers are hit unless told otherwise, as players of game engines expect.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHitInfo& hit, float maxDistance,
                      LayerMask mask = LayerMask::All(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHitInfo& hit,
                         float maxDistance, LayerMask mask = LayerMask::All(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

// Many casts inside one box of space: Gather the box once, then cast. Each cast
// answers exactly as Physics::SphereCast with the gathered mask would; it is
// cheaper because the colliders near the box are looked up once. Gather again
// after anything moves (a new frame): an outdated area still answers right,
// only slower.
class CastArea {
 public:
  explicit CastArea(int capacity = CastCandidates::kDefaultCapacity) : candidates_(capacity) {}
  void Gather(Vec3 min, Vec3 max, LayerMask mask = LayerMask::All(),
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHitInfo& hit, float maxDistance) const;
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHitInfo& hit,
                  float maxDistance) const;
  // Whether the casts above would hit anything, for probes that need no more:
  // cheaper, as the search stops at the first collider met.
  bool RaycastHits(Vec3 origin, Vec3 direction, float maxDistance) const;
  bool SphereCastHits(Vec3 origin, float radius, Vec3 direction, float maxDistance) const;
  // Rows of the casts above, alike but for their origins: hits[i] answers
  // the single cast from origins[i] exactly (a miss: a null collider). For a
  // runner's lane probes: cheaper than casting one by one, as the area is
  // checked and each of its colliders set up once for the whole row.
  void SphereCastRow(std::span<const Vec3> origins, float radius, Vec3 direction,
                     std::span<RaycastHitInfo> hits, float maxDistance) const;
  void RaycastHitsRow(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                      std::span<bool> hits) const;
  void SphereCastHitsRow(std::span<const Vec3> origins, float radius, Vec3 direction,
                         float maxDistance, std::span<bool> hits) const;

 private:
  CastCandidates candidates_;
};

}  // namespace swell
