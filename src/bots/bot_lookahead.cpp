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

// What the look-ahead meets: the course objects.
LayerMask CourseLayer() {
  static const LayerMask course = LayerMask::GetMask({"Default"});
  return course;
}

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
  // Room around the widest cast, so that rounding never leaves the area.
  const float reach = kObstacleRadius + 0.01f;
  const float back = at.z - kBehind;
  area.Gather(Vec3(minX - reach, at.y + kHeight - reach, back - reach),
              Vec3(maxX + reach, at.y + kHeight + reach, back + kReach + reach), CourseLayer(),
              QueryTriggers::Collide);
}

// A row of wide casts for obstacles, then a row of narrow ones for pickups
// where no obstacle is in the way.
void LookAheadRow(const CastArea& area, Vec3 at, std::span<const float> xs,
                  std::span<AheadKind> kinds) {
  constexpr size_t kChunk = 24;
  const CastQuery ahead{Vec3(0), Vec3(0, 0, 1), kReach, kObstacleRadius, CourseLayer()};
  std::array<CastQuery, kChunk> probes;
  std::array<RaycastHitInfo, kChunk> hits;
  std::array<size_t, kChunk> clear;
  for (size_t start = 0; start < xs.size(); start += kChunk) {
    const size_t count = std::min(kChunk, xs.size() - start);
    for (size_t i = 0; i < count; ++i) {
      probes[i] = ahead;
      probes[i].origin = OriginAhead(at, xs[start + i]);
    }
    area.Cast(std::span(probes.data(), count), std::span(hits.data(), count));
    size_t narrow = 0;
    for (size_t i = 0; i < count; ++i) {
      if (CourseObjectKindOf(hits[i].collider) == CourseObjectKind::Obstacle) {
        kinds[start + i] = AheadKind::Obstacle;
      } else {
        probes[narrow] = probes[i];
        probes[narrow].radius = kPickupRadius;
        clear[narrow++] = start + i;
      }
    }
    area.Cast(std::span(probes.data(), narrow), std::span(hits.data(), narrow));
    for (size_t j = 0; j < narrow; ++j) kinds[clear[j]] = PickupOf(hits[j].collider);
  }
}

}  // namespace swell
