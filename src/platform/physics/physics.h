#pragma once
// Scene queries against the colliders of the loaded scenes.
#include <span>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/physics/cast_candidates.h"

namespace swell {

class Collider;
class Transform;

struct RaycastHitInfo {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Transform* transform() const;
};

class Physics {
 public:
  // The closest hit of the cast. Triggers are hit unless the query says
  // otherwise, as players of game engines expect.
  static bool Cast(const CastQuery& query, RaycastHitInfo& hit);
};

// Many casts inside one box of space: Gather the box once, then cast. Each
// cast answers exactly as Physics::Cast would; casts with the gathered mask
// and trigger rule that stay inside the box are cheaper, as the colliders
// near the box are looked up once. Gather again after anything moves (a new
// frame): an outdated area still answers right, only slower.
class CastArea {
 public:
  explicit CastArea(int capacity = CastCandidates::kDefaultCapacity) : candidates_(capacity) {}
  void Gather(Vec3 min, Vec3 max, LayerMask mask = LayerMask::All(),
              QueryTriggers triggers = QueryTriggers::Collide);
  bool Cast(const CastQuery& query, RaycastHitInfo& hit) const;
  // hits[i] answers queries[i] (a miss: a null collider). For a runner's lane
  // probes, casts alike but for their origins: cheaper than one by one, as
  // the area is checked and each of its colliders set up once for the row.
  void Cast(std::span<const CastQuery> queries, std::span<RaycastHitInfo> hits) const;
  // Whether each cast would hit anything, for probes that need no more:
  // cheaper, as a cast stops at the first collider it meets.
  void CastHits(std::span<const CastQuery> queries, std::span<bool> hits) const;

 private:
  CastCandidates candidates_;
};

}  // namespace swell
