#include "bots/bot_lookahead.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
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

// Each foot sits this far either side of the runner's centre.
constexpr float kFootMargin = 0.15f;
// The ground rays start this far above the runner and reach this far down.
constexpr float kGroundRayHeight = 3;
constexpr float kGroundRayLength = 6;

LayerMask TerrainLayer() {
  static const LayerMask terrain = LayerMask::GetMask({"Terrain"});
  return terrain;
}
}  // namespace

std::array<float, kCandidateCount> OffsetsNearest(float wanted) {
  std::array<float, kCandidateCount> offsets{};
  for (int i = 0; i < kCandidateCount; ++i) {
    offsets[static_cast<size_t>(i)] = -kSteeringRange + static_cast<float>(i) * kCandidateStep;
  }
  // std::sort needs no buffer.
  std::sort(offsets.begin(), offsets.end(), [wanted](float a, float b) {
    const float da = std::fabs(a - wanted), db = std::fabs(b - wanted);
    return da < db || (da == db && a < b);
  });
  return offsets;
}

void GatherAhead(CastArea& area, Vec3 at, float minX, float maxX, float sight) {
  // Room around the widest cast, so that rounding never leaves the area.
  const float reach = kObstacleRadius + 0.01f;
  const float back = at.z - kBehind;
  area.Gather(Vec3(minX - reach, at.y + kHeight - reach, back - reach),
              Vec3(maxX + reach, at.y + kHeight + reach, back + kBehind + sight + reach),
              CourseLayer(), QueryTriggers::Collide);
}

// A row of wide casts for obstacles, then a row of narrow ones for pickups
// where no obstacle is in the way.
void LookAheadRow(const CastArea& area, Vec3 at, std::span<const float> xs,
                  std::span<AheadKind> kinds, float sight, std::span<float> obstacleAhead) {
  constexpr size_t kChunk = 24;
  const CastQuery ahead{Vec3(0), Vec3(0, 0, 1), kBehind + sight, kObstacleRadius, CourseLayer()};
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
        if (!obstacleAhead.empty()) obstacleAhead[start + i] = hits[i].distance - kBehind;
      } else {
        if (!obstacleAhead.empty()) obstacleAhead[start + i] = sight;
        probes[narrow] = probes[i];
        probes[narrow].radius = kPickupRadius;
        clear[narrow++] = start + i;
      }
    }
    area.Cast(std::span(probes.data(), narrow), std::span(hits.data(), narrow));
    for (size_t j = 0; j < narrow; ++j) kinds[clear[j]] = PickupOf(hits[j].collider);
  }
}

// One row of rays, both feet at every unit.
int GroundUnits(const CastArea& ground, Vec3 at, float x, int units) {
  units = std::clamp(units, 0, kMaxGroundUnits);
  std::array<CastQuery, 2 * (kMaxGroundUnits + 1)> rays;
  rays.fill({Vec3(0), Vec3(0, -1, 0), kGroundRayLength, 0, TerrainLayer()});
  const size_t count = 2 * static_cast<size_t>(units + 1);
  for (int d = 0; d <= units; ++d) {
    const float z = at.z + static_cast<float>(d);
    rays[static_cast<size_t>(2 * d)].origin = Vec3(x - kFootMargin, at.y + kGroundRayHeight, z);
    rays[static_cast<size_t>(2 * d + 1)].origin = Vec3(x + kFootMargin, at.y + kGroundRayHeight, z);
  }
  std::array<bool, 2 * (kMaxGroundUnits + 1)> hits;
  ground.CastHits(std::span(rays.data(), count), std::span(hits.data(), count));
  int found = 0;
  while (found <= units && hits[static_cast<size_t>(2 * found)] &&
         hits[static_cast<size_t>(2 * found + 1)]) {
    ++found;
  }
  return found - 1;
}

void GatherGround(CastArea& ground, Vec3 at, float centreX, int units) {
  // Room around the rays, so that rounding never leaves the area.
  constexpr float kRoom = 0.01f;
  const float side = kSteeringRange + kFootMargin + kRoom;
  const float top = at.y + kGroundRayHeight;
  ground.Gather(Vec3(centreX - side, top - kGroundRayLength - kRoom, at.z - kRoom),
                Vec3(centreX + side, top + kRoom, at.z + static_cast<float>(units) + kRoom),
                TerrainLayer());
}

}  // namespace swell
