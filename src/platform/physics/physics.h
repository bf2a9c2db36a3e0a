#pragma once
// Scene queries against the colliders of the loaded scenes.
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"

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

}  // namespace swell
