/*
 * Tests physics through the engine's scene layer: JSON scenes create objects with colliders and
 * rigidbodies, frames advance the simulation, and results are read from transforms, trigger
 * callbacks and Physics::Cast. The fixture installs physics and registers the logging behaviour
 * before a scene is loaded, since the scenes refer to component types by name. Transform changes
 * reach the colliders when a frame runs, so each test moves something, runs a frame and only then
 * queries.
 */
#include <gtest/gtest.h>

#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_test_util.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

using testing::Ray;

// Keeps the name of every object met, in order and with repeats, so comparing the whole list also
// proves that an enter was reported only once.
class TriggerLog : public Behaviour {
 public:
  std::vector<std::string> seen;
  void OnTriggerEnter(Collider& other) override { seen.push_back(other.gameObject().name()); }
};

class PhysicsComponents : public testing::EngineTest {
 protected:
  // The base set-up comes first because the engine it prepares is passed to InstallPhysics.
  // TriggerLog must be registered before any scene that names it is loaded.
  void SetUp() override {
    EngineTest::SetUp();
    InstallPhysics(engine());
    TypeRegistry::Get().Add<TriggerLog, Behaviour>("TriggerLog");
  }
};

// Ground's top is at y 0 and it spans z -10 to 10. The capsule's centre is raised by 1, which puts
// the Runner's origin at its feet. The Gate fills z 4.5 to 5.5, on the way from the Runner's start
// at z -5 to the goal at z 8.
constexpr const char* kCourse = R"({"objects": [
  {"name": "Ground", "layer": "Terrain", "position": [0, -0.5, 0], "scale": [5, 1, 20],
   "components": [{"type": "BoxCollider"}]},
  {"name": "Runner", "position": [0, 0, -5], "components": [
    {"type": "Rigidbody"}, {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0]}},
    {"type": "TriggerLog"}]},
  {"name": "Gate", "position": [0, 1, 5], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 2, 1]}}, {"type": "TriggerLog"}]}
]})";

TEST_F(PhysicsComponents, RunnerRestsMovesAndMeetsTheGateOnce) {
  Scene& scene = LoadScene(kCourse);
  GameObject* runner = Find(scene, "Runner");
  auto* rb = runner->GetComponent<Rigidbody>();
  engine().RunFor(0.5);
  EXPECT_NEAR(runner->transform().position().y, 0, 0.05f);

  // From z -5 to 8 at 0.25 a move takes at least 52 moves, so 64 leaves some slack while still
  // ending the loop if the runner gets stuck. Each target is based on the transform, so progress
  // depends on the simulated pose being written back every frame.
  for (int i = 0; i < 64 && runner->transform().position().z < 8; ++i) {
    rb->MovePosition(runner->transform().position() + Vec3(0, 0, 0.25f));
    engine().Frame();
  }
  EXPECT_GT(runner->transform().position().z, 7.5f);
  // The overlap with the Gate lasts many frames but must give one entry on each side. Standing on
  // Ground must add none, as neither of those colliders is a trigger.
  EXPECT_EQ(runner->GetComponent<TriggerLog>()->seen, (std::vector<std::string>{"Gate"}));
  EXPECT_EQ(Find(scene, "Gate")->GetComponent<TriggerLog>()->seen,
            (std::vector<std::string>{"Runner"}));
}

// A second of free fall covers about 4.9 units, so -2 is a loose bound that does not depend on the
// exact number of steps. Making the body kinematic must then hold the height it has reached.
TEST_F(PhysicsComponents, SwitchedOffColliderDropsThroughAndStopsContacts) {
  Scene& scene = LoadScene(kCourse);
  GameObject* runner = Find(scene, "Runner");
  engine().RunFor(0.25);
  runner->GetComponent<CapsuleCollider>()->SetEnabled(false);
  engine().RunFor(1.0);
  EXPECT_LT(runner->transform().position().y, -2.0f);
  runner->GetComponent<Rigidbody>()->SetIsKinematic(true);
  const float y = runner->transform().position().y;
  engine().RunFor(0.5);
  EXPECT_FLOAT_EQ(runner->transform().position().y, y);
}

TEST_F(PhysicsComponents, QueriesSeeMovedCollidersAndFilterByLayer) {
  Scene& scene = LoadScene(kCourse);
  RaycastHitInfo hit;
  // No frame has run since loading, so the collider must already be in the world. The ray starts
  // at y 1 and ends at y -0.1, just past the ground's top at 0.
  ASSERT_TRUE(
      Physics::Cast(Ray({0, 1, 0}, {0, -1, 0}, 1.1f, LayerMask::GetMask({"Terrain"})), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_FALSE(
      Physics::Cast(Ray({0, 1, 0}, {0, -1, 0}, 1.1f, LayerMask::GetMask({"Default"})), hit));
  // Moving the ground by its transform: the next frame's queries see it there.
  Find(scene, "Ground")->transform().SetPosition({0, -1.5f, 0});
  // The ground's top is now at y -1, well below the ray's end at -0.1, so a hit here would mean
  // the query still saw the old pose.
  engine().Frame();
  EXPECT_FALSE(
      Physics::Cast(Ray({0, 1, 0}, {0, -1, 0}, 1.1f, LayerMask::GetMask({"Terrain"})), hit));
}

constexpr const char* kCarriedPieces = R"({"objects": [
  {"name": "Rail", "children": [
    {"name": "Plate", "layer": "Terrain", "position": [0, -0.5, 0], "scale": [2, 1, 2],
     "components": [{"type": "BoxCollider"}]}]},
  {"name": "Spinner", "position": [5, 0, 0],
   "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}]}
]})";

// Only changed transforms are pushed to the world: a collider follows a parent
// that moves again after the collider was read, and a sphere that spun in place
// (its rotation not pushed) lands where it is moved to afterwards.
TEST_F(PhysicsComponents, CollidersFollowEveryChangeOfTheirTransformOrItsParents) {
  Scene& scene = LoadScene(kCarriedPieces);
  Transform& rail = Find(scene, "Rail")->transform();
  Transform& spinner = Find(scene, "Spinner")->transform();
  const LayerMask terrain = LayerMask::GetMask({"Terrain"});
  RaycastHitInfo hit;
  // Each move is 10 units while the Plate reaches only 1 from its centre along z, so a collider
  // left behind by even one move is missed.
  for (float z : {10.0f, 20.0f, 30.0f}) {
    rail.SetPosition({0, 0, z});
    engine().Frame();
    ASSERT_TRUE(Physics::Cast(Ray({0, 1, z}, {0, -1, 0}, 2, terrain), hit)) << z;
    EXPECT_EQ(hit.collider->gameObject().name(), "Plate");
    // Reading the child's world position here, between two moves of its parent, checks that the
    // read does not keep the next parent move from being noticed.
    EXPECT_FLOAT_EQ(hit.transform()->position().z, z);
  }
  EXPECT_FALSE(Physics::Cast(Ray({0, 1, 10}, {0, -1, 0}, 2, terrain), hit));

  // Turning a centred sphere does not change its surface, so after 300 degrees in all its top must
  // still be at y 0.5. The later move to y 2 must be pushed all the same and raises the top to
  // 2.5.
  for (int i = 0; i < 10; ++i) {
    spinner.Rotate({0, 30, 0});
    engine().Frame();
  }
  ASSERT_TRUE(Physics::Cast(Ray({5, 3, 0}, {0, -1, 0}, 5), hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
  spinner.SetPosition({5, 2, 0});
  engine().Frame();
  ASSERT_TRUE(Physics::Cast(Ray({5, 5, 0}, {0, -1, 0}, 5), hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
}

// A centred sphere turning in place is left alone by the physics world; what
// such a turn carries round must still follow it: a child's collider, and a
// sphere whose centre is off the object's own.
TEST_F(PhysicsComponents, WhatATurnInPlaceCarriesRoundFollowsIt) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Coin", "position": [0, 1, 0], "components": [
      {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}}],
     "children": [{"name": "Blade", "position": [3, 0, 0],
                   "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}]},
    {"name": "Cam", "position": [0, 1, 10], "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [3, 0, 0]}}]}]})");
  Transform& coin = Find(scene, "Coin")->transform();
  Transform& cam = Find(scene, "Cam")->transform();
  engine().Frame();
  RaycastHitInfo hit;
  // Also fills the shared hit, which the name checks read afterwards. The rays run from y 5 to y 0
  // and meet tops at y 1.5.
  const auto hitAt = [&](Vec3 from) { return Physics::Cast(Ray(from, {0, -1, 0}, 5), hit); };
  ASSERT_TRUE(hitAt({3, 5, 0}));
  ASSERT_TRUE(hitAt({3, 5, 10}));
  // Neighbouring quarter positions are about 4.2 units apart and both shapes reach only about half
  // a unit from their centres, so a pose one turn behind cannot be hit by accident. The fourth
  // turn brings both back to where they began.
  for (int quarter = 1; quarter <= 4; ++quarter) {
    coin.Rotate({0, 90, 0});
    cam.Rotate({0, 90, 0});
    engine().Frame();
    // A quarter turn about y takes +x to -z.
    const Vec3 arm = quarter % 4 == 1   ? Vec3(0, 0, -3)
                     : quarter % 4 == 2 ? Vec3(-3, 0, 0)
                     : quarter % 4 == 3 ? Vec3(0, 0, 3)
                                        : Vec3(3, 0, 0);
    SCOPED_TRACE(quarter);
    ASSERT_TRUE(hitAt(Vec3(0, 5, 0) + arm));
    EXPECT_EQ(hit.collider->gameObject().name(), "Blade");
    ASSERT_TRUE(hitAt(Vec3(0, 5, 10) + arm));
    EXPECT_EQ(hit.collider->gameObject().name(), "Cam");
  }
}

}  // namespace
}  // namespace swell
