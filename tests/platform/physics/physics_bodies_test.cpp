/*
 * Runs PhysicsWorld through gravity, resting contact, kinematic freezes, positional moves, pose
 * pushes and body removal, then checks error handling and determinism. Most tests build a runner
 * capsule with MakeRunner, advance the world in fixed 1/60 s steps and compare poses and
 * velocities with hand-worked values. State changes come before the Step that should show them,
 * and several checks depend on exactly how many steps have run. The closing race combines these
 * operations in one function, so that two runs of it can be compared bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "physics_test_util.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using testing::Box;
using testing::ExpectVecNear;
using testing::MakeRunner;
using testing::Ray;
using testing::Runner;
using testing::Sphere;
using testing::Sweep;
using testing::Trigger;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kG = 9.81f;

bool SameBits(Vec3 a, Vec3 b) {
  return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

TEST(PhysicsBodies, DefaultGravityPullsDown) {
  PhysicsWorld world;
  ExpectVecNear(world.Gravity(), {0, -kG, 0}, 0);
}

// The box is 1 high and centred at y -0.5, so its top is at y 0. The runner's pose is at its feet,
// so a capsule dropped from 0.5 must settle with its body at y 0.
TEST(PhysicsBodies, CapsuleRestsOnBoxAndFallsWhenItsColliderIsOff) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, -0.5f, 0}, {4, 1, 4}));
  const Runner runner = MakeRunner(world, {0, 0.5f, 0}, 1);
  for (int i = 0; i < 120; ++i) world.Step(kDt);
  EXPECT_NEAR(world.GetBodyPose(runner.body).position.y, 0.0f, 0.02f);
  EXPECT_NEAR(world.BodyVelocity(runner.body).y, 0.0f, 0.05f);

  // With velocity updated before position, n steps of fall cover g * dt^2 * n(n+1)/2. For n = 60
  // that is 9.81 * 1830 / 3600, about 4.99, which equals the 0.5 * g * 61/60 expected below. The
  // sum holds only if the body starts from rest.
  world.SetColliderEnabled(runner.collider, false);
  for (int i = 0; i < 60; ++i) world.Step(kDt);
  // One second of free fall from rest: about 4.9 units (the integrator is semi-implicit).
  EXPECT_NEAR(world.GetBodyPose(runner.body).position.y, -0.5f * kG * 61 / 60, 0.1f);
  EXPECT_NEAR(world.BodyVelocity(runner.body).y, -kG, 0.01f);
  // A body without an enabled collider is invisible to queries.
  EXPECT_FALSE(world.Cast(Ray({0, 10, 0}, {0, -1, 0}, 100, LayerMask::Of(8))).has_value());
}

// The half second of falling matters: the body is moving at about 4.9 units/s when frozen, so any
// leftover velocity would show up as drift in the bitwise comparison.
TEST(PhysicsBodies, KinematicFreezeHoldsThePoseExactly) {
  PhysicsWorld world;
  const Runner runner = MakeRunner(world, {0, 10, 0}, 1);
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  world.SetKinematic(runner.body, true);
  EXPECT_TRUE(world.IsKinematic(runner.body));
  const PhysicsPose frozen = world.GetBodyPose(runner.body);
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    ASSERT_TRUE(SameBits(world.GetBodyPose(runner.body).position, frozen.position));
  }
  // A dynamic body landing on it does not move it.
  const BodyId falling =
      world.CreateBody({BodyType::Dynamic, 5, true, frozen.position + Vec3(0, 3, 0)});
  // The runner's capsule reaches 2 above its feet, so a ball of radius 0.5 resting on top has its
  // centre 2.5 above the frozen pose. It starts straight above at +3, so it drops half a unit and
  // balances there.
  ColliderDesc ball = Sphere(kVec3Zero, 0.5f, 2);
  ball.body = falling;
  world.CreateCollider(ball);
  for (int i = 0; i < 120; ++i) world.Step(kDt);
  EXPECT_TRUE(SameBits(world.GetBodyPose(runner.body).position, frozen.position));
  EXPECT_NEAR(world.GetBodyPose(falling).position.y, frozen.position.y + 2.5f, 0.05f);

  // A released body starts again from rest. After one step its speed is only g * dt, about 0.16,
  // not the 4.9 it had when it was frozen.
  world.SetKinematic(runner.body, false);
  world.Step(kDt);
  EXPECT_LT(world.GetBodyPose(runner.body).position.y, frozen.position.y);
  EXPECT_NEAR(world.BodyVelocity(runner.body).y, -kG * kDt, 1e-4f);
}

TEST(PhysicsBodies, PositionalMoveAppliesAtTheNextStepWithVelocityZeroed) {
  PhysicsWorld world;
  const Runner runner = MakeRunner(world, {0, 10, 0}, 1);
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  EXPECT_LT(world.BodyVelocity(runner.body).y, -4.0f);
  // The move is queued until the next step, which places the body, clears its velocity and then
  // integrates gravity once. So y ends at 20 - g * dt^2, about 0.003 below the target, and the
  // velocity is one step's worth of gravity.
  world.MoveBodyPosition(runner.body, {2, 20, 3});
  EXPECT_LT(world.GetBodyPose(runner.body).position.y, 10.0f);  // not before the step
  world.Step(kDt);
  ExpectVecNear(world.GetBodyPose(runner.body).position, {2, 20 - kG * kDt * kDt, 3}, 1e-4f);
  EXPECT_NEAR(world.BodyVelocity(runner.body).y, -kG * kDt, 1e-4f);

  // Gravity does not act on a kinematic body, so it must land on the target to the last bit, with
  // none of the dynamic body's small drop.
  const Runner mover = MakeRunner(world, {0, 0, 0}, 2, BodyType::Kinematic);
  world.MoveBodyPosition(mover.body, {1, 2, 3});
  world.Step(kDt);
  EXPECT_TRUE(SameBits(world.GetBodyPose(mover.body).position, {1, 2, 3}));
}

// The owner writes the body's pose to its transform after each step and pushes
// the transform back before the next: unchanged pushes must not disturb the fall.
TEST(PhysicsBodies, PushingBackTheReportedPoseChangesNothing) {
  PhysicsWorld pushed;
  PhysicsWorld untouched;
  const Runner a = MakeRunner(pushed, {0, 10, 0}, 1);
  const Runner b = MakeRunner(untouched, {0, 10, 0}, 1);
  for (int i = 0; i < 60; ++i) {
    const PhysicsPose pose = pushed.GetBodyPose(a.body);
    // The pose is pushed through the collider's id although the body owns the motion. If an
    // unchanged push counted as a teleport or reset the velocity, this world would soon differ
    // from the untouched one.
    pushed.SetColliderPose(a.collider, pose.position, pose.rotation, kVec3One);
    pushed.Step(kDt);
    untouched.Step(kDt);
    ASSERT_TRUE(
        SameBits(pushed.GetBodyPose(a.body).position, untouched.GetBodyPose(b.body).position));
  }
  // A changed pose teleports, keeping the velocity.
  const float speed = pushed.BodyVelocity(a.body).y;
  // Unlike MoveBodyPosition, SetBodyPose takes effect at once, without a step, and leaves the
  // velocity as it was.
  pushed.SetBodyPose(a.body, {5, 50, 0}, kQuatIdentity);
  ExpectVecNear(pushed.GetBodyPose(a.body).position, {5, 50, 0}, 1e-5f);
  EXPECT_FLOAT_EQ(pushed.BodyVelocity(a.body).y, speed);
}

// With the feet at y 3 the capsule's top is at y 5, so a ray from y 10 travels 5. Had the collider
// still been falling, 30 steps would have lowered it by about 1.27 and lengthened the ray.
TEST(PhysicsBodies, RemovingABodyLeavesItsColliderStaticWhereItWas) {
  PhysicsWorld world;
  const Runner runner = MakeRunner(world, {0, 3, 0}, 1);
  world.RemoveBody(runner.body);
  EXPECT_FALSE(world.IsValid(runner.body));
  ASSERT_TRUE(world.IsValid(runner.collider));
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  const auto hit = world.Cast(Ray({0, 10, 0}, {0, -1, 0}, 20));
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 10 - 5.0f, 1e-4f);
}

// Every refusal must return an invalid id and log one error, so the running count tells whether
// each bad call was reported exactly once. The first six are a negative radius, layer 32, a mesh
// index past its two vertices, a NaN position, a body created with 0 after its type, and a mesh on
// a body.
TEST(PhysicsBodies, BadInputIsRefusedWithAnError) {
  PhysicsWorld world;
  LogCapture log;
  ColliderDesc badRadius = Sphere(kVec3Zero, -1);
  EXPECT_FALSE(world.CreateCollider(badRadius).IsValid());
  ColliderDesc badLayer = Box(kVec3Zero, kVec3One, 32);
  EXPECT_FALSE(world.CreateCollider(badLayer).IsValid());
  ColliderDesc badMesh;
  badMesh.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}};
  EXPECT_FALSE(world.CreateCollider(badMesh).IsValid());
  ColliderDesc nanPose = Box({0, NAN, 0}, kVec3One);
  EXPECT_FALSE(world.CreateCollider(nanPose).IsValid());
  EXPECT_FALSE(world.CreateBody({BodyType::Dynamic, 0}).IsValid());

  // This mesh is well formed, with three vertices and indices 0 to 2, so the refusal can only come
  // from attaching it to a body.
  const BodyId body = world.CreateBody({});
  ColliderDesc meshOnBody;
  meshOnBody.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
  meshOnBody.body = body;
  EXPECT_FALSE(world.CreateCollider(meshOnBody).IsValid());
  EXPECT_EQ(log.Count(LogLevel::Error), 6);

  // Stale ids: the slot may be reused, the old id stays dead.
  const ColliderId old = world.CreateCollider(Box(kVec3Zero, kVec3One));
  world.RemoveCollider(old);
  const ColliderId reused = world.CreateCollider(Box({0, 5, 0}, kVec3One));
  // Both ids share an index, so the index alone cannot identify a collider. Calls through the old
  // id must log an error and leave the new occupant of the slot enabled.
  EXPECT_EQ(reused.index, old.index);
  EXPECT_FALSE(world.IsValid(old));
  world.SetColliderEnabled(old, false);
  world.RemoveCollider(old);
  EXPECT_TRUE(world.ColliderEnabled(reused));
  EXPECT_EQ(log.Count(LogLevel::Error), 8);
  world.Step(-kDt);
  world.Step(NAN);
  EXPECT_EQ(log.Count(LogLevel::Error), 10);
  world.Step(0);  // a paused frame is not an error
  EXPECT_EQ(log.Count(LogLevel::Error), 10);
}

// A small race: runners moved by position over a course with sliding and
// spinning gimmicks, pickups switched off when taken, a runner sinking and
// frozen. Returns every position and every trigger pair, step by step.
struct Trace {
  // Four entries per step in runner order, so runner r at step s is at index 4 * s + r.
  std::vector<Vec3> positions;
  std::vector<TriggerPair> enters;
};

// The generator has a fixed seed and is local to the call, so each run draws the same jitter as
// long as the runners take the same path. A single differing skip would shift every later draw.
Trace RunRace(int steps) {
  PhysicsWorld world;
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
  // Each slab is 9.9 long on a 10 unit pitch, which leaves gaps of 0.1 between slabs. The tops are
  // at y 0.
  for (int i = 0; i < 10; ++i)
    world.CreateCollider(Box({0, -0.5f, i * 10.0f + 5}, {6, 1, 9.9f}, 8));
  std::vector<Runner> runners;
  for (int i = 0; i < 4; ++i) runners.push_back(MakeRunner(world, {i - 1.5f, 0.2f, 0}, 100 + i));
  std::vector<ColliderId> coins;
  for (int i = 0; i < 40; ++i) {
    coins.push_back(
        world.CreateCollider(Trigger(Sphere({(i % 5) - 2.0f, 1, 3.0f + i * 2}, 0.5f, i))));
  }
  const ColliderId slider = world.CreateCollider(Trigger(Box({0, 1, 30}, {1, 1, 1}, 0, 500)));
  const ColliderId spinner = world.CreateCollider(Box({0, 1, 50}, {4, 0.3f, 0.3f}, 0, 501));
  Trace trace;
  for (int step = 0; step < steps; ++step) {
    const float t = step * kDt;
    world.SetColliderPose(slider, {2.5f * std::sin(t * 3), 1, 30}, kQuatIdentity, kVec3One);
    world.SetColliderPose(spinner, {0, 1, 50}, EulerToQuat({0, t * 90, 0}), kVec3One);
    for (size_t r = 0; r < runners.size(); ++r) {
      if (world.IsKinematic(runners[r].body)) continue;
      PhysicsPose pose = world.GetBodyPose(runners[r].body);
      // A runner without a collider must not be moved by position, because each such move clears
      // the velocity and it would never build up a free fall.
      if (!world.ColliderEnabled(runners[r].collider)) continue;
      // The ray starts 1 above the feet and slightly ahead, and reaches 0.1 below them. That start
      // is inside the runner's own capsule, which is also on layer 8; a ray ignores a collider it
      // starts inside, so the runner does not find itself.
      const auto ground =
          world.Cast(Ray(pose.position + Vec3(0, 1, 0.125f), {0, -1, 0}, 1.1f,
                         LayerMask::Of(0) | LayerMask::Of(8), QueryTriggers::Ignore));
      Vec3 next = ground ? ground->point : pose.position + Vec3(0, -0.1f, 0.125f);
      next.x += jitter(random);
      world.MoveBodyPosition(runners[r].body, next);
    }
    world.Step(kDt);
    for (const TriggerPair& pair : world.TriggerEnters()) {
      trace.enters.push_back(pair);
      // Either side of a pair may be the coin, so both are compared. A taken coin is switched off
      // before the next step.
      for (ColliderId coin : coins) {
        if (pair.a == coin || pair.b == coin) world.SetColliderEnabled(coin, false);
      }
    }
    // The change follows this step's simulation, so the fall covers steps 151 to 270. That is 120
    // steps, or about 19.8 units, before the freeze, comfortably past the -10 checked by the
    // caller.
    if (step == 150) world.SetColliderEnabled(runners[2].collider, false);
    if (step == 270) world.SetKinematic(runners[2].body, true);
    for (const Runner& runner : runners)
      trace.positions.push_back(world.GetBodyPose(runner.body).position);
  }
  return trace;
}

TEST(PhysicsBodies, TwoWorldsFedTheSameInputsAgreeBitForBit) {
  const Trace first = RunRace(400);
  const Trace second = RunRace(400);
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (size_t i = 0; i < first.positions.size(); ++i) {
    ASSERT_TRUE(SameBits(first.positions[i], second.positions[i])) << "sample " << i;
  }
  EXPECT_EQ(first.enters, second.enters);
  // Guards against an empty pass: two runs that recorded no triggers would also agree.
  EXPECT_GT(first.enters.size(), 10u);
  // The runner that lost its collider fell through the course.
  EXPECT_LT(first.positions[first.positions.size() - 4 + 2].y, -10.0f);
}

}  // namespace
}  // namespace swell
