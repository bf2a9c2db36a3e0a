#include "app/bot_lookahead.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "race/course/power_up_item.h"

namespace swell {
namespace {
// Obstacles are looked for as wide as the runner's capsule and a margin;
// pickups only as wide as a runner surely touches them.
constexpr float kObstacleRadius = 0.75f;
constexpr float kPickupRadius = 0.3f;
constexpr float kReach = 12;
// Casts start this far behind the runner: a cast that starts inside a volume
// does not report it, and what runs alongside the runner must count.
constexpr float kBehind = 3;

constexpr float kHeight = 1.2f;

const GameObject* FirstAhead(const CastArea& area, Vec3 at, float x, float radius) {
  RaycastHitInfo hit;
  const Vec3 origin(x, at.y + kHeight, at.z - kBehind);
  if (!area.SphereCast(origin, radius, Vec3(0, 0, 1), hit, kReach) || hit.collider == nullptr) {
    return nullptr;
  }
  return &hit.collider->gameObject();
}
}  // namespace

void GatherAhead(CastArea& area, Vec3 at, float minX, float maxX) {
  static const LayerMask course = LayerMask::GetMask({"Default"});
  // Room around the widest cast, so that rounding never leaves the area.
  const float reach = kObstacleRadius + 0.01f;
  const float back = at.z - kBehind;
  area.Gather(Vec3(minX - reach, at.y + kHeight - reach, back - reach),
              Vec3(maxX + reach, at.y + kHeight + reach, back + kReach + reach), course,
              QueryTriggerInteraction::Collide);
}

AheadKind LookAhead(const CastArea& area, Vec3 at, float x) {
  const GameObject* wide = FirstAhead(area, at, x, kObstacleRadius);
  if (wide != nullptr && wide->CompareTag("Obstacle")) return AheadKind::Obstacle;
  const GameObject* near = FirstAhead(area, at, x, kPickupRadius);
  if (near == nullptr) return AheadKind::Nothing;
  if (near->CompareTag("Coin")) return AheadKind::Coin;
  if (!near->CompareTag("Item")) return AheadKind::Nothing;
  const PowerUpItem* item = near->GetComponent<PowerUpItem>();
  return item != nullptr && item->type == PowerUpItem::Type::Foot ? AheadKind::FeetItem
                                                                  : AheadKind::Item;
}

}  // namespace swell
