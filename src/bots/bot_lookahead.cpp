#include "bots/bot_lookahead.h"

#include <algorithm>
#include <array>

#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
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

Vec3 OriginAhead(Vec3 at, float x) {
  return Vec3(x, at.y + kHeight, at.z - kBehind);
}

AheadKind KindOf(const Collider* met) {
  if (met == nullptr) return AheadKind::Nothing;
  const GameObject& near = met->gameObject();
  if (near.CompareTag("Coin")) return AheadKind::Coin;
  if (!near.CompareTag("Item")) return AheadKind::Nothing;
  const PowerUpItem* item = near.GetComponent<PowerUpItem>();
  return item != nullptr && item->type == PowerUpItem::Type::Foot ? AheadKind::FeetItem
                                                                  : AheadKind::Item;
}
}  // namespace

void GatherAhead(CastArea& area, Vec3 at, float minX, float maxX, float sight) {
  static const LayerMask course = LayerMask::GetMask({"Default"});
  // Room around the widest cast, so that rounding never leaves the area.
  const float reach = kObstacleRadius + 0.01f;
  const float back = at.z - kBehind;
  area.Gather(Vec3(minX - reach, at.y + kHeight - reach, back - reach),
              Vec3(maxX + reach, at.y + kHeight + reach, back + kBehind + sight + reach), course,
              QueryTriggerInteraction::Collide);
}

// A row of wide casts for obstacles, then a row of narrow ones for pickups
// where no obstacle is in the way.
void LookAheadRow(const CastArea& area, Vec3 at, std::span<const float> xs,
                  std::span<AheadKind> kinds, float sight, std::span<float> obstacleAhead) {
  constexpr size_t kChunk = 24;
  const Vec3 ahead(0, 0, 1);
  std::array<Vec3, kChunk> origins;
  std::array<RaycastHitInfo, kChunk> hits;
  std::array<size_t, kChunk> clear;
  for (size_t start = 0; start < xs.size(); start += kChunk) {
    const size_t count = std::min(kChunk, xs.size() - start);
    for (size_t i = 0; i < count; ++i) origins[i] = OriginAhead(at, xs[start + i]);
    area.SphereCastRow(std::span(origins.data(), count), kObstacleRadius, ahead,
                       std::span(hits.data(), count), kBehind + sight);
    size_t narrow = 0;
    for (size_t i = 0; i < count; ++i) {
      const Collider* wide = hits[i].collider;
      if (wide != nullptr && wide->gameObject().CompareTag("Obstacle")) {
        kinds[start + i] = AheadKind::Obstacle;
        if (!obstacleAhead.empty()) obstacleAhead[start + i] = hits[i].distance - kBehind;
      } else {
        if (!obstacleAhead.empty()) obstacleAhead[start + i] = sight;
        origins[narrow] = origins[i];
        clear[narrow++] = start + i;
      }
    }
    area.SphereCastRow(std::span(origins.data(), narrow), kPickupRadius, ahead,
                       std::span(hits.data(), narrow), kBehind + sight);
    for (size_t j = 0; j < narrow; ++j) kinds[clear[j]] = KindOf(hits[j].collider);
  }
}

namespace {
// Each foot sits this far either side of the runner's centre.
constexpr float kFootMargin = 0.15f;
// The ground rays start this far above the runner and reach this far down.
constexpr float kGroundRayHeight = 3;
constexpr float kGroundRayLength = 6;
}  // namespace

// One row of rays, both feet at every unit.
int GroundUnits(const CastArea& ground, Vec3 at, float x, int units) {
  units = std::clamp(units, 0, kMaxGroundUnits);
  std::array<Vec3, 2 * (kMaxGroundUnits + 1)> origins;
  const size_t rays = 2 * static_cast<size_t>(units + 1);
  for (int d = 0; d <= units; ++d) {
    const float z = at.z + static_cast<float>(d);
    origins[static_cast<size_t>(2 * d)] = Vec3(x - kFootMargin, at.y + kGroundRayHeight, z);
    origins[static_cast<size_t>(2 * d + 1)] = Vec3(x + kFootMargin, at.y + kGroundRayHeight, z);
  }
  std::array<bool, 2 * (kMaxGroundUnits + 1)> hits;
  ground.RaycastHitsRow(std::span(origins.data(), rays), Vec3(0, -1, 0), kGroundRayLength,
                        std::span(hits.data(), rays));
  int found = 0;
  while (found <= units && hits[static_cast<size_t>(2 * found)] &&
         hits[static_cast<size_t>(2 * found + 1)]) {
    ++found;
  }
  return found - 1;
}

void GatherGround(CastArea& ground, Vec3 at, float centreX, int units) {
  static const LayerMask terrain = LayerMask::GetMask({"Terrain"});
  // Room around the rays, so that rounding never leaves the area.
  constexpr float kRoom = 0.01f;
  const float side = kSteeringRange + kFootMargin + kRoom;
  const float top = at.y + kGroundRayHeight;
  ground.Gather(Vec3(centreX - side, top - kGroundRayLength - kRoom, at.z - kRoom),
                Vec3(centreX + side, top + kRoom, at.z + static_cast<float>(units) + kRoom),
                terrain);
}

}  // namespace swell
