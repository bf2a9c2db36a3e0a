#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "physics_test_util.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using testing::Box;
using testing::CastNear;
using testing::HitsNear;
using testing::Ray;
using testing::Sphere;
using testing::Sweep;
using testing::Trigger;

const Vec3 kDown{0, -1, 0};
const Vec3 kAhead{0, 0, 1};

// A strip of course: ground boxes with a step and a gap on layer 1, pickups
// (triggers) and an obstacle on layer 0, and a rotated box.
void BuildCourse(PhysicsWorld& world) {
  world.CreateCollider(Box({0, -0.5f, 2}, {4, 1, 4}, 1));
  world.CreateCollider(Box({1, 0, 6}, {2, 1, 4}, 1));
  world.CreateCollider(Box({-1, -0.25f, 11}, {2, 1.5f, 2}, 1));
  world.CreateCollider(Trigger(Sphere({0.5f, 1, 4}, 0.3f)));
  world.CreateCollider(Trigger(Sphere({-1, 1, 7}, 0.3f)));
  world.CreateCollider(Box({1, 1, 9}, {1, 1, 0.5f}));
  ColliderDesc turned = Box({-1.5f, 1, 3}, {0.5f, 1, 0.5f});
  turned.rotation = EulerToQuat({0, 30, 0});
  world.CreateCollider(turned);
}

void ExpectSameHit(const std::optional<RaycastHit>& near, const std::optional<RaycastHit>& all) {
  ASSERT_EQ(near.has_value(), all.has_value());
  if (!near) return;
  EXPECT_EQ(near->collider, all->collider);
  EXPECT_FLOAT_EQ(near->distance, all->distance);
}

// A row of casts alike but for their origins answers each origin exactly as
// the single cast through the set does, bit for bit, whether the set or the
// whole world answers it.
void ExpectRowsAsSingles(const PhysicsWorld& world, const CastCandidates& near,
                         const std::vector<Vec3>& origins, const CastQuery& cast) {
  std::vector<CastQuery> row(origins.size(), cast);
  for (size_t i = 0; i < origins.size(); ++i) row[i].origin = origins[i];
  std::vector<std::optional<RaycastHit>> closest(origins.size());
  const auto hits = std::make_unique<bool[]>(origins.size());
  const std::span<bool> anyHits(hits.get(), origins.size());
  world.Cast(near, row, closest);
  world.CastHits(near, row, anyHits);
  for (size_t i = 0; i < origins.size(); ++i) {
    const auto single = CastNear(world, near, row[i]);
    SCOPED_TRACE(::testing::Message() << "row of radius " << cast.radius << ", origin " << i);
    ASSERT_EQ(closest[i].has_value(), single.has_value());
    EXPECT_EQ(anyHits[i], single.has_value()) << "the any-hit row";
    if (!single) continue;
    EXPECT_EQ(closest[i]->collider, single->collider);
    EXPECT_EQ(closest[i]->distance, single->distance);
    EXPECT_EQ(closest[i]->point, single->point);
    EXPECT_EQ(closest[i]->normal, single->normal);
  }
}

// Lane probes like a runner's, down onto the ground and forward through the
// pickups, answer exactly as casts through the whole world; the any-hit form
// answers whether those hit anything, and the rows of the same probes answer
// as the single casts.
TEST(CastCandidates, GatheredCastsAnswerAsTheWholeWorld) {
  PhysicsWorld world;
  BuildCourse(world);
  struct Probe {
    const char* name;
    Vec3 min, max;
    LayerMask mask;
    QueryTriggers triggers;
    Vec3 direction;
    float height, length;
  };
  const Probe probes[] = {
      {"down onto the ground",
       {-2.6f, -8, -0.1f},
       {2.6f, 3.1f, 14},
       LayerMask::Of(1),
       QueryTriggers::Collide,
       kDown,
       3,
       10},
      {"down, starting just above the step tops",
       {-2.6f, -8, -0.1f},
       {2.6f, 3.1f, 14},
       LayerMask::Of(1),
       QueryTriggers::Collide,
       kDown,
       0.55f,
       10},
      {"down, reaching just the lower ground",
       {-2.6f, -8, -0.1f},
       {2.6f, 3.1f, 14},
       LayerMask::Of(1),
       QueryTriggers::Collide,
       kDown,
       3,
       2.9f},
      {"ahead, pickups included",
       {-2.6f, 0.7f, -1},
       {2.6f, 1.3f, 14},
       LayerMask::Of(0),
       QueryTriggers::Collide,
       kAhead,
       1,
       10},
      {"ahead, pickups ignored",
       {-2.6f, 0.7f, -1},
       {2.6f, 1.3f, 14},
       LayerMask::Of(0),
       QueryTriggers::Ignore,
       kAhead,
       1,
       10},
  };
  const float radii[] = {0.0f, 0.1f, 0.25f};
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    CastCandidates near;
    world.GatherCastCandidates(p.min, p.max, p.mask, p.triggers, near);
    const bool down = p.direction.y < 0;
    const float length = down ? p.length : std::min(p.length, 13.0f);
    std::vector<Vec3> row;
    for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
      for (float z : {0.0f, 2.0f, 4.5f, 8.0f, 11.0f}) {
        const Vec3 origin(x, p.height, down ? z : -0.5f);
        row.push_back(origin);
        for (float radius : radii) {
          const CastQuery cast = Sweep(origin, radius, p.direction, length, p.mask, p.triggers);
          const auto all = world.Cast(cast);
          const auto gathered = CastNear(world, near, cast);
          const bool hits = HitsNear(world, near, cast);
          SCOPED_TRACE(::testing::Message() << "x " << x << " z " << z << " r " << radius);
          ExpectSameHit(gathered, all);
          EXPECT_EQ(hits, all.has_value()) << "the any-hit form";
        }
      }
    }
    for (float radius : radii) {
      ExpectRowsAsSingles(world, near, row,
                          Sweep({}, radius, p.direction, length, p.mask, p.triggers));
    }
  }
}

// Whether a downward ray through the set hits anything, after checking that
// the any-hit forms agree with the closest-hit ones, and the rows (this probe
// beside one the set answers while current) with the single casts.
bool HitsDown(const PhysicsWorld& world, const CastCandidates& near, Vec3 origin, float length) {
  for (float radius : {0.0f, 0.1f}) {
    ExpectRowsAsSingles(world, near, {origin, {0.5f, 1.5f, 0.5f}},
                        Sweep({}, radius, kDown, length));
  }
  EXPECT_EQ(HitsNear(world, near, Sweep(origin, 0.1f, kDown, length)),
            CastNear(world, near, Sweep(origin, 0.1f, kDown, length)).has_value());
  const bool hits = HitsNear(world, near, Ray(origin, kDown, length));
  EXPECT_EQ(hits, CastNear(world, near, Ray(origin, kDown, length)).has_value());
  return hits;
}

// A gathered set that cannot answer alone (outdated, too small, another
// world's, or a cast leaving its box) still answers as the whole world does.
// The short probes reach only what the set no longer (or never) held.
TEST(CastCandidates, CastsTheSetCannotAnswerGoThroughTheWholeWorld) {
  PhysicsWorld world;
  const ColliderId ground = world.CreateCollider(Box({0, -0.5f, 0}, {4, 1, 4}));
  const Vec3 min(-2, -2, -2), max(2, 2, 2);
  const Vec3 top(0, 1.5f, 0);

  CastCandidates near;
  world.GatherCastCandidates(min, max, LayerMask::All(), QueryTriggers::Collide, near);
  const ColliderId far = world.CreateCollider(Box({0, -0.5f, 10}, {4, 1, 4}));
  EXPECT_EQ(CastNear(world, near, Ray({0, 1.5f, 10}, kDown, 3))->collider, far)
      << "outside the box";
  EXPECT_TRUE(HitsDown(world, near, {0, 1.5f, 10}, 3)) << "outside the box";
  const ColliderId added = world.CreateCollider(Box({0, 1, 0}, {1, 0.2f, 1}));
  EXPECT_EQ(CastNear(world, near, Ray(top, kDown, 3))->collider, added) << "added after gathering";
  EXPECT_TRUE(HitsDown(world, near, top, 0.5f)) << "added after gathering";
  world.GatherCastCandidates(min, max, LayerMask::All(), QueryTriggers::Collide, near);
  world.RemoveCollider(added);
  EXPECT_EQ(CastNear(world, near, Ray(top, kDown, 3))->collider, ground)
      << "removed after gathering";
  EXPECT_FALSE(HitsDown(world, near, top, 0.5f)) << "removed after gathering";
  world.GatherCastCandidates(min, max, LayerMask::All(), QueryTriggers::Collide, near);
  world.SetColliderPose(ground, {0, -1.5f, 0}, kQuatIdentity, kVec3One);
  EXPECT_FLOAT_EQ(CastNear(world, near, Ray(top, kDown, 3))->distance, 2.5f)
      << "moved after gathering";
  EXPECT_FALSE(HitsDown(world, near, top, 2)) << "moved after gathering";

  CastCandidates small(1);
  world.CreateCollider(Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}));
  world.GatherCastCandidates(min, max, LayerMask::All(), QueryTriggers::Collide, small);
  EXPECT_FLOAT_EQ(CastNear(world, small, Ray(top, kDown, 3))->distance, 0.75f)
      << "more than it holds";
  EXPECT_TRUE(HitsDown(world, small, top, 1)) << "more than it holds";

  PhysicsWorld other;
  other.CreateCollider(Box({0, 0, 0}, {4, 1, 4}));
  world.GatherCastCandidates(min, max, LayerMask::All(), QueryTriggers::Collide, near);
  EXPECT_FLOAT_EQ(CastNear(other, near, Ray(top, kDown, 3))->distance, 1.0f)
      << "another world's set";
  EXPECT_TRUE(HitsDown(other, near, top, 1.2f)) << "another world's set";

  // Gathered for layer 0 only: casts for every layer pass the set by.
  const ColliderId wall = world.CreateCollider(Box({0, 0.5f, 0}, {1, 1, 1}, 1));
  world.GatherCastCandidates(min, max, LayerMask::Of(0), QueryTriggers::Collide, near);
  EXPECT_EQ(CastNear(world, near, Ray(top, kDown, 3))->collider, wall) << "another mask";
  const CastQuery layer0 = Ray(top, kDown, 3, LayerMask::Of(0));
  EXPECT_FLOAT_EQ(CastNear(world, near, layer0)->distance, 0.75f) << "the set's mask";
}

}  // namespace
}  // namespace swell
