#include "bots/bot_lookahead.h"

#include <algorithm>
#include <array>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "race/course/course_object_kind.h"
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

Vec3 OriginAhead(Vec3 at, float x) {
  return Vec3(x, at.y + kHeight, at.z - kBehind);
}

// What a narrow cast met, as the bot ranks it: obstacles were looked for by the wide casts.
AheadKind PickupOf(const Collider* met) {
  switch (CourseObjectKindOf(met)) {
    case CourseObjectKind::Coin:
      return AheadKind::Coin;
    case CourseObjectKind::Item: {
      const PowerUpItem* item = met->gameObject().GetComponent<PowerUpItem>();
      return item != nullptr && item->type == BodyPart::Foot ? AheadKind::FeetItem
                                                             : AheadKind::Item;
    }
    case CourseObjectKind::Obstacle:
    case CourseObjectKind::Water:
    case CourseObjectKind::Nothing:
      return AheadKind::Nothing;
  }
  return AheadKind::Nothing;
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

// A row of wide casts for obstacles, then a row of narrow ones for pickups
// where no obstacle is in the way.
void LookAheadRow(const CastArea& area, Vec3 at, std::span<const float> xs,
                  std::span<AheadKind> kinds) {
  constexpr size_t kChunk = 24;
  const Vec3 ahead(0, 0, 1);
  std::array<Vec3, kChunk> origins;
  std::array<RaycastHitInfo, kChunk> hits;
  std::array<size_t, kChunk> clear;
  for (size_t start = 0; start < xs.size(); start += kChunk) {
    const size_t count = std::min(kChunk, xs.size() - start);
    for (size_t i = 0; i < count; ++i) origins[i] = OriginAhead(at, xs[start + i]);
    area.SphereCastRow(std::span(origins.data(), count), kObstacleRadius, ahead,
                       std::span(hits.data(), count), kReach);
    size_t narrow = 0;
    for (size_t i = 0; i < count; ++i) {
      if (CourseObjectKindOf(hits[i].collider) == CourseObjectKind::Obstacle) {
        kinds[start + i] = AheadKind::Obstacle;
      } else {
        origins[narrow] = origins[i];
        clear[narrow++] = start + i;
      }
    }
    area.SphereCastRow(std::span(origins.data(), narrow), kPickupRadius, ahead,
                       std::span(hits.data(), narrow), kReach);
    for (size_t j = 0; j < narrow; ++j) kinds[clear[j]] = PickupOf(hits[j].collider);
  }
}

}  // namespace swell
