/*
 * Checks the answers PhysicsWorld gives to ray and sphere casts, along with its debug shape
 * listing. A table of single-collider cases covers distances and normals for each shape, and
 * separate tests cover layer masks, triggers, casts that start in an overlap, collider changes and
 * bad queries. No test here calls Step, so creating, moving or switching a collider has to show in
 * the very next query. Expected distances are measured to where the caster's centre stops, so for
 * a head-on hit a sphere's radius is subtracted from the gap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "physics_test_util.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using testing::Box;
using testing::ExpectVecNear;
using testing::Ray;
using testing::Sphere;
using testing::Sweep;
using testing::Trigger;

// Half the diagonal of a 2 by 2 square, which is how far the edge of a size 2 box sticks out after
// a 45 degree turn. In the ray case at x 0.5 the sloping face is at height 1.414 - 0.5 = 0.914,
// giving a distance of about 4.086 from y 5.
constexpr float kSqrt2 = 1.41421356f;
const Vec3 kDown{0, -1, 0};

// An empty distance means the cast must miss, and the normal is then not checked.
struct CastCase {
  std::string name;
  ColliderDesc target;
  float radius;  // 0: a ray
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  std::optional<float> distance;
  Vec3 normal;
};

// Angles are in degrees. The descriptor is taken by value, so the caller's copy stays unchanged
// and builders can be nested.
ColliderDesc Rotated(ColliderDesc desc, Vec3 euler) {
  desc.rotation = EulerToQuat(euler);
  return desc;
}

ColliderDesc Scaled(ColliderDesc desc, Vec3 scale) {
  desc.scale = scale;
  return desc;
}

// Height includes both round caps, so the straight part reaches height / 2 - radius from the
// centre. For radius 0.5 and height 3 that is 1.0: a ray at x 1.0 still meets the body at height
// 0.5, while one at x 1.25 meets the cap at sqrt(0.25 - 0.0625), about 0.433.
ColliderDesc Capsule(float radius, float height, Axis axis) {
  ColliderDesc desc;
  desc.shape = CapsuleShape{radius, height, axis, kVec3Zero};
  return desc;
}

// The centre is raised by 0.5, so the top is at y 1.5 and a ray from y 5 travels 3.5. A cast that
// ignored the shape's own centre would report 4.
ColliderDesc OffsetSphere() {
  ColliderDesc desc;
  desc.shape = SphereShape{1.0f, {0, 0.5f, 0}};
  return desc;
}

// Two triangles form a 10 by 10 square at y 0. By the right-hand rule their winding points down,
// yet the casts from above expect an upward normal.
ColliderDesc Floor() {
  ColliderDesc desc;
  desc.shape = MeshShape{{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}};
  return desc;
}

std::vector<CastCase> CastCases() {
  const Vec3 up{0, 1, 0};
  const Vec3 fwd{0, 0, 1};
  // Each non-zero component of a unit normal on a face turned by 45 degrees.
  const float h = 1 / kSqrt2;
  // At a corner the sphere's centre is one radius from the corner point. With radius 0.5 and
  // offsets of 0.3 in x and z, the height left is sqrt(0.25 - 0.18) = sqrt(0.07), about 0.265, and
  // the normal is (0.3, 0.265, 0.3) / 0.5. On a face sloping at 45 degrees the sphere stops
  // earlier by radius * sqrt(2) along its path, which gives 5.5 - 1.25 * sqrt(2) for the forward
  // case at x 0.5.
  return {
      {"RayOnBoxTop", Box({0, 0, 0}, {2, 2, 2}), 0, {0, 5, 0}, kDown, 10, 4.0f, up},
      {"RayOnRotatedBoxFace",
       Rotated(Box({0, 0, 0}, {2, 2, 2}), {0, 0, 45}),
       0,
       {0.5f, 5, 0},
       kDown,
       10,
       5 - (kSqrt2 - 0.5f),
       {h, h, 0}},
      {"RayOnScaledBox",
       Scaled(Box({0, 0, 0}, {1, 1, 1}), {2, 4, 2}),
       0,
       {0, 5, 0},
       kDown,
       10,
       3.0f,
       up},
      {"RayBesideBox", Box({0, 0, 0}, {2, 2, 2}), 0, {1.5f, 5, 0}, kDown, 10, std::nullopt, up},
      {"RayTooShort", Box({0, 0, 0}, {2, 2, 2}), 0, {0, 5, 0}, kDown, 3.9f, std::nullopt, up},
      {"RayOnSphereWithCenter", OffsetSphere(), 0, {0, 5, 0}, kDown, 10, 3.5f, up},
      {"RayOnSphereSide", Sphere({0, 0, 0}, 1), 0, {0.6f, 5, 0}, kDown, 10, 4.2f, {0.6f, 0.8f, 0}},
      {"RayOnUprightCapsule", Capsule(0.5f, 2, Axis::Y), 0, {0, 5, 0}, kDown, 10, 4.0f, up},
      {"RayOnLyingCapsuleBody", Capsule(0.5f, 3, Axis::X), 0, {1.0f, 5, 0}, kDown, 10, 4.5f, up},
      {"RayOnLyingCapsuleCap",
       Capsule(0.5f, 3, Axis::X),
       0,
       {1.25f, 5, 0},
       kDown,
       10,
       5 - std::sqrt(0.25f - 0.0625f),
       glm::normalize(Vec3(0.25f, std::sqrt(0.1875f), 0))},
      {"RayOnRotatedCapsule",
       Rotated(Capsule(0.5f, 3, Axis::Y), {0, 0, 90}),
       0,
       {1.0f, 5, 0},
       kDown,
       10,
       4.5f,
       up},
      {"RayOnMesh", Floor(), 0, {1, 5, 2}, kDown, 10, 5.0f, up},
      {"SphereOnBoxTop", Box({0, 0, 0}, {2, 2, 2}), 0.25f, {0, 5, 0}, kDown, 10, 3.75f, up},
      {"SphereOnSphere", Sphere({0, 0, 0}, 1), 0.25f, {0, 5, 0}, kDown, 10, 3.75f, up},
      {"SphereOnSphereSide",
       Sphere({0, 0, 0}, 1),
       0.25f,
       {1, 5, 0},
       kDown,
       10,
       4.25f,
       {0.8f, 0.6f, 0}},
      {"SphereOnCapsule", Capsule(0.5f, 2, Axis::Y), 0.25f, {0, 5, 0}, kDown, 10, 3.75f, up},
      {"SphereOnLyingCapsule",
       Capsule(0.5f, 3, Axis::Z),
       0.1f,
       {0, 5, 0.9f},
       kDown,
       10.1f,
       4.4f,
       up},
      {"SphereForwardOnBoxFace",
       Box({0, 0, 5}, {1, 1, 1}),
       0.25f,
       {0, 0, 0},
       fwd,
       10,
       4.25f,
       {0, 0, -1}},
      {"SphereForwardOnRotatedBoxFace",
       Rotated(Box({0, 0, 5}, {2, 2, 2}), {0, 45, 0}),
       0.25f,
       {0.5f, 0, 0},
       fwd,
       10,
       5.5f - 1.25f * kSqrt2,
       {h, 0, -h}},
      {"SphereForwardOnRotatedBoxEdge",
       Rotated(Box({0, 0, 5}, {2, 2, 2}), {0, 45, 0}),
       0.25f,
       {0, 0, 0},
       fwd,
       10,
       5 - kSqrt2 - 0.25f,
       {0, 0, -1}},
      {"SphereOnBoxCorner",
       Box({0, 0, 0}, {2, 2, 2}),
       0.5f,
       {1.3f, 5, 1.3f},
       kDown,
       10,
       5 - 1 - std::sqrt(0.07f),
       {0.6f, 2 * std::sqrt(0.07f), 0.6f}},
      {"SphereBesideBox",
       Box({0, 0, 0}, {2, 2, 2}),
       0.25f,
       {1.3f, 5, 0},
       kDown,
       10,
       std::nullopt,
       up},
      {"SphereOnMesh", Floor(), 0.25f, {1, 5, 2}, kDown, 10, 4.75f, up},
  };
}

class CastTable : public ::testing::TestWithParam<CastCase> {};

// The target is copied because the parameter is const and the key has to be set. The key must come
// back in the hit next to the collider's id.
TEST_P(CastTable, ReportsDistanceNormalAndCollider) {
  const CastCase& c = GetParam();
  PhysicsWorld world;
  ColliderDesc target = c.target;
  target.userKey = 77;
  const ColliderId id = world.CreateCollider(target);
  ASSERT_TRUE(id.IsValid());
  const std::optional<RaycastHit> hit =
      world.Cast(Sweep(c.origin, c.radius, c.direction, c.maxDistance));
  // Being fatal, this check makes the dereferences below valid: past the early return both the hit
  // and the expected distance exist.
  ASSERT_EQ(hit.has_value(), c.distance.has_value());
  if (!hit) return;
  // Boxes, spheres and capsules are cast exactly; meshes go through Bullet's
  // sweeps, which stop within 1 mm of contact.
  const bool mesh = std::holds_alternative<MeshShape>(c.target.shape);
  const float eps = mesh && c.radius > 0 ? 2e-3f : 1e-4f;
  EXPECT_NEAR(hit->distance, *c.distance, eps);
  ExpectVecNear(hit->normal, c.normal, mesh ? 2e-3f : 1e-4f);
  EXPECT_EQ(hit->collider, id);
  EXPECT_EQ(hit->userKey, 77u);
  // The point lies on the surface: one radius from where the caster stopped.
  const Vec3 stop = c.origin + c.direction * hit->distance;
  EXPECT_NEAR(glm::length(hit->point - stop), c.radius, eps);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// case names must contain no spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, CastTable, ::testing::ValuesIn(CastCases()),
                         [](const auto& info) { return info.param.name; });

// The box on layer 3 lies above the one on layer 8, so it wins whenever the mask admits it, and
// the lower box shows only when the upper is filtered out. Radius 0 and 0.2 run the same checks
// for rays and for sphere sweeps.
TEST(PhysicsQueries, LayerMaskChoosesWhatIsHit) {
  PhysicsWorld world;
  const ColliderId high = world.CreateCollider(Box({0, 2, 0}, {1, 1, 1}, 3));
  const ColliderId low = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, 8));
  for (float radius : {0.0f, 0.2f}) {
    const auto cast = [&](LayerMask mask) {
      return world.Cast(Sweep({0, 5, 0}, radius, kDown, 10, mask));
    };
    EXPECT_EQ(cast(LayerMask::All())->collider, high);
    EXPECT_EQ(cast(LayerMask::Of(8))->collider, low);
    EXPECT_EQ(cast(LayerMask::Of(3) | LayerMask::Of(8))->collider, high);
    EXPECT_FALSE(cast(LayerMask::Of(4)).has_value());
    EXPECT_FALSE(cast(LayerMask::None()).has_value());
  }
  // A new layer must apply to the next query. The upper box now matches mask 8 and hides the lower
  // one, which was that mask's answer before.
  world.SetColliderLayer(high, 8);
  EXPECT_EQ(world.Cast(Ray({0, 5, 0}, kDown, 10, LayerMask::Of(8)))->collider, high);
  world.SetColliderLayer(high, 31);
  EXPECT_EQ(world.Cast(Ray({0, 5, 0}, kDown, 10, LayerMask::Of(31)))->collider, high);
}

// The trigger hangs above the solid box, so the nearest hit reveals whether triggers were
// considered: Collide reports the trigger and Ignore passes through it.
TEST(PhysicsQueries, TriggersAreHitOnlyWhenAsked) {
  PhysicsWorld world;
  const ColliderId trigger = world.CreateCollider(Trigger(Sphere({0, 2, 0}, 0.5f)));
  const ColliderId solid = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}));
  const LayerMask all = LayerMask::All();
  EXPECT_EQ(world.Cast(Ray({0, 5, 0}, kDown, 10, all, QueryTriggers::Collide))->collider, trigger);
  EXPECT_EQ(world.Cast(Ray({0, 5, 0}, kDown, 10, all, QueryTriggers::Ignore))->collider, solid);
  EXPECT_EQ(world.Cast(Sweep({0, 5, 0}, 0.25f, kDown, 10, all, QueryTriggers::Collide))->collider,
            trigger);
  EXPECT_EQ(world.Cast(Sweep({0, 5, 0}, 0.25f, kDown, 10, all, QueryTriggers::Ignore))->collider,
            solid);
  // Once it is no longer a trigger the sphere counts as solid, so even a query that ignores
  // triggers stops at it.
  world.SetColliderTrigger(trigger, false);
  EXPECT_EQ(world.Cast(Ray({0, 5, 0}, kDown, 10, all, QueryTriggers::Ignore))->collider, trigger);
}

// A sphere cast ignores colliders the sphere overlaps where it starts, in any
// direction; a ray ignores a collider it starts inside.
TEST(PhysicsQueries, CastsIgnoreCollidersOverlappingTheStart) {
  PhysicsWorld world;
  // This box spans y -1 to 1 and the lower one has its top at y -4.5. A sphere of radius 0.25
  // starting at y 0.5 overlaps the first, so it travels on to the second: 0.5 + 4.5 - 0.25 = 4.75.
  const ColliderId inside = world.CreateCollider(Box({0, 0, 0}, {2, 2, 2}));
  const ColliderId below = world.CreateCollider(Box({0, -5, 0}, {2, 1, 2}));
  struct Case {
    const char* name;
    Vec3 origin;
    float radius;
    Vec3 direction;
    std::optional<float> distance;
  };
  // The limit between overlapping and touching is a centre at y 1.25. At 1.1 the sphere overlaps
  // and the box is skipped; at exactly 1.25 it only touches, which counts as a hit at distance 0;
  // at 1.26 the gap is 0.01.
  const Case cases[] = {
      {"sphere inside, moving into the box", {0, 0.5f, 0}, 0.25f, kDown, 4.75f},
      {"sphere poking out of the top", {0, 1.1f, 0}, 0.25f, kDown, 5.35f},
      {"sphere inside, moving away", {0, 0.5f, 0}, 0.25f, {0, 1, 0}, std::nullopt},
      {"sphere inside, moving sideways", {0, 0.5f, 0}, 0.25f, {1, 0, 0}, std::nullopt},
      {"sphere just clear of the top", {0, 1.26f, 0}, 0.25f, kDown, 0.01f},
      {"sphere exactly touching the top", {0, 1.25f, 0}, 0.25f, kDown, 0.0f},
      {"ray starting on the top face", {0, 1.0f, 0}, 0, kDown, 0.0f},
      {"ray inside the box", {0, 0.5f, 0}, 0, kDown, 5.0f},
      {"ray inside, moving away", {0, 0.5f, 0}, 0, {0, 1, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RaycastHit> hit = world.Cast(Sweep(c.origin, c.radius, c.direction, 10));
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *c.distance, 2e-3f);
    // Distances tell the boxes apart: hits on the first are 0.01 or less, while the nearest hit on
    // the second is 4.75.
    EXPECT_EQ(hit->collider, *c.distance < 0.1f ? inside : below);
  }
}

TEST(PhysicsQueries, MovedAndSwitchedOffCollidersAreSeenAtOnce) {
  PhysicsWorld world;
  const ColliderId box = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}));
  // The old place must be empty as well as the new one filled, which catches a collider whose
  // shape moved but whose entry for queries did not.
  world.SetColliderPose(box, {10, 0, 0}, kQuatIdentity, kVec3One);
  EXPECT_FALSE(world.Cast(Ray({0, 5, 0}, kDown, 10)).has_value());
  EXPECT_NEAR(world.Cast(Ray({10, 5, 0}, kDown, 10))->distance, 4.5f, 1e-4f);
  // Scaling y by 3 raises the top from 0.5 to 1.5, so the ray from y 5 shortens from 4.5 to 3.5.
  world.SetColliderPose(box, {10, 0, 0}, kQuatIdentity, {1, 3, 1});
  EXPECT_NEAR(world.Cast(Ray({10, 5, 0}, kDown, 10))->distance, 3.5f, 1e-4f);
  world.SetColliderEnabled(box, false);
  EXPECT_FALSE(world.Cast(Ray({10, 5, 0}, kDown, 10)).has_value());
  world.SetColliderEnabled(box, true);
  EXPECT_TRUE(world.Cast(Ray({10, 5, 0}, kDown, 10)).has_value());
  world.RemoveCollider(box);
  EXPECT_FALSE(world.Cast(Ray({10, 5, 0}, kDown, 10)).has_value());
}

// Four bad queries must all miss, but only three errors are expected, so one of them is a quiet
// miss. The closing cast has a direction of length 2 and still expects 4.5, so distances are in
// world units whatever the direction's length.
TEST(PhysicsQueries, BadQueriesMissWithoutCrashing) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}));
  LogCapture log;
  EXPECT_FALSE(world.Cast(Ray({0, 5, 0}, {0, 0, 0}, 10)).has_value());
  EXPECT_FALSE(world.Cast(Ray({0, NAN, 0}, kDown, 10)).has_value());
  EXPECT_FALSE(world.Cast(Sweep({0, 5, 0}, -1, kDown, 10)).has_value());
  EXPECT_FALSE(world.Cast(Ray({0, 5, 0}, kDown, 0)).has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  // An endless ray is shortened to a long finite one.
  EXPECT_NEAR(world.Cast(Ray({0, 5, 0}, {0, -2, 0}, INFINITY))->distance, 4.5f, 1e-3f);
}

TEST(PhysicsQueries, DebugShapesListEnabledCollidersWithScaledSizes) {
  PhysicsWorld world;
  ColliderDesc box = Box({1, 2, 3}, {2, 2, 2});
  // Replaces the centred shape so that the offset is scaled too: the centre (0, 1, 0) becomes (0,
  // 2, 0) and moves the reported position from (1, 2, 3) to (1, 4, 3). Half extents are half the
  // size times the scale, here (1, 2, 1).
  box.shape = BoxShape{{2, 2, 2}, {0, 1, 0}};
  box.scale = {1, 2, 1};
  world.CreateCollider(box);
  ColliderDesc capsule;
  capsule.shape = CapsuleShape{0.5f, 3, Axis::Z, kVec3Zero};
  capsule.isTrigger = true;
  const ColliderId capsuleId = world.CreateCollider(capsule);
  const ColliderId off = world.CreateCollider(Sphere({0, 0, 0}, 1));
  world.SetColliderEnabled(off, false);
  std::vector<DebugShape> shapes;
  world.VisitDebugShapes([&](const DebugShape& s) { shapes.push_back(s); });
  // The disabled sphere must be left out. The indexed checks below also rely on shapes being
  // visited in the order they were created here.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].kind, ShapeKind::Box);
  ExpectVecNear(shapes[0].halfExtents, {1, 2, 1}, 1e-6f);
  ExpectVecNear(shapes[0].pose.position, {1, 4, 3}, 1e-6f);
  EXPECT_EQ(shapes[1].collider, capsuleId);
  EXPECT_EQ(shapes[1].kind, ShapeKind::Capsule);
  EXPECT_TRUE(shapes[1].isTrigger);
  // The half height leaves out the caps: 3 / 2 - 0.5 = 1.0.
  EXPECT_FLOAT_EQ(shapes[1].halfHeight, 1.0f);
  EXPECT_EQ(shapes[1].axis, Axis::Z);
}

}  // namespace
}  // namespace swell
