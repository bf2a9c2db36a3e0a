/*
 * Checks when a physics world reports trigger enters and exits, and that triggers exert no force.
 * Each test builds its own world, moves a body or a collider in small steps and reads the event
 * lists after each Step, because a list covers only the latest step. Contacts are mostly counted
 * over a whole pass, so a repeated report fails a test just as a missed one does. The scenes are
 * laid out so that a pass begins and ends well clear of, or well inside, the volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "physics_test_util.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using testing::Box;
using testing::MakeRunner;
using testing::Runner;
using testing::Sphere;
using testing::Trigger;

constexpr float kDt = 1.0f / 60.0f;

// A long ground box with its top at y = 0 (ground and course share layer 0 here).
ColliderId AddGround(PhysicsWorld& world) {
  // The centre at y -0.5 plus half the height of 1 gives the top at 0. The box reaches 5 to each
  // side in x and 100 each way in z.
  return world.CreateCollider(Box({0, -0.5f, 0}, {10, 1, 200}, 0, 1000));
}

// Accepts the two colliders in either order, since which one comes first in a pair depends on
// their user keys. It returns a count rather than a bool so that a pair listed twice in one step
// shows up as 2.
int Count(const std::vector<TriggerPair>& pairs, ColliderId x, ColliderId y) {
  return static_cast<int>(std::count_if(pairs.begin(), pairs.end(), [&](const TriggerPair& p) {
    return (p.a == x && p.b == y) || (p.a == y && p.b == x);
  }));
}

// Steps the world, moving the runner to each z in turn; counts enters and exits
// between the runner and `other`.
struct Tally {
  int enters = 0;
  int exits = 0;
};

Tally RunAlong(PhysicsWorld& world, const Runner& runner, ColliderId other, float fromZ, float toZ,
               float stepZ) {
  Tally tally;
  const float direction = toZ > fromZ ? 1.0f : -1.0f;
  // Multiplying by direction lets one condition serve both ways: from 15 to 5 it starts at (5 -
  // 15) * -1 = 10 and ends once the value turns negative. Rounding in the summed steps can drop
  // the last position, so no result should hinge on reaching toZ exactly.
  for (float z = fromZ; (toZ - z) * direction >= 0; z += stepZ * direction) {
    world.MoveBodyPosition(runner.body, {0, 0, z});
    world.Step(kDt);
    // Both lists have to be read inside the loop, as the next Step replaces them.
    tally.enters += Count(world.TriggerEnters(), runner.collider, other);
    tally.exits += Count(world.TriggerExits(), runner.collider, other);
  }
  return tally;
}

TEST(PhysicsTriggers, EnterOncePerOverlapAndAgainAfterLeaving) {
  for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
    SCOPED_TRACE(type == BodyType::Dynamic ? "dynamic runner" : "kinematic runner");
    PhysicsWorld world;
    AddGround(world);
    // The goal spans z 9.5 to 10.5. With the capsule's radius of 0.5 the overlap lasts from about
    // z 9 to 11, so a run between 5 and 15 starts and ends outside it.
    const ColliderId goal = world.CreateCollider(Trigger(Box({0, 1, 10}, {6, 1, 1}, 0, 2)));
    const Runner runner = MakeRunner(world, {0, 0, 5}, 1, type);

    const Tally through = RunAlong(world, runner, goal, 5, 15, 0.1f);
    EXPECT_EQ(through.enters, 1);
    EXPECT_EQ(through.exits, 1);
    // The second pass uses the same world, so it finds an enter only if the first exit really
    // ended the pair.
    const Tally back = RunAlong(world, runner, goal, 15, 5, 0.1f);
    EXPECT_EQ(back.enters, 1);
    EXPECT_EQ(back.exits, 1);
  }
}

TEST(PhysicsTriggers, PairsOfOneStepAreOrderedByUserKey) {
  PhysicsWorld world;
  AddGround(world);
  const Runner runner = MakeRunner(world, {0, 0, 0}, 50);
  // The spheres are created in the key order 30, 10, 70, so creation order cannot produce the
  // expected list by luck. They sit within 0.2 of the runner's line and are all met in the same
  // step.
  const ColliderId c30 = world.CreateCollider(Trigger(Sphere({0, 1, 5}, 0.5f, 30)));
  const ColliderId c10 = world.CreateCollider(Trigger(Sphere({0.2f, 1, 5}, 0.5f, 10)));
  const ColliderId c70 = world.CreateCollider(Trigger(Sphere({-0.2f, 1, 5}, 0.5f, 70)));
  world.Step(kDt);
  EXPECT_TRUE(world.TriggerEnters().empty());
  world.MoveBodyPosition(runner.body, {0, 0, 5});
  world.Step(kDt);
  // Within a pair the smaller key comes first, which puts the runner (50) second against 10 and 30
  // but first against 70. The pairs themselves then go by those keys.
  const std::vector<TriggerPair> expected = {
      {c10, runner.collider, 10, 50},
      {c30, runner.collider, 30, 50},
      {runner.collider, c70, 50, 70},
  };
  EXPECT_EQ(world.TriggerEnters(), expected);
  world.Step(0);  // paused: nothing is reported twice
  EXPECT_TRUE(world.TriggerEnters().empty());
  world.Step(kDt);
  EXPECT_TRUE(world.TriggerEnters().empty());
}

TEST(PhysicsTriggers, SwitchedOffVolumeStopsContactsAndReportsAgainWhenBack) {
  PhysicsWorld world;
  AddGround(world);
  const ColliderId water = world.CreateCollider(Trigger(Box({0, 1, 5}, {6, 2, 4}, 0, 2)));
  const Runner runner = MakeRunner(world, {0, 0, 5}, 1);
  world.Step(kDt);
  EXPECT_EQ(Count(world.TriggerEnters(), runner.collider, water), 1);

  // Switching a collider off ends its overlap silently: no exit is reported, so code that balances
  // enters against exits must handle this case itself.
  world.SetColliderEnabled(water, false);
  for (int i = 0; i < 5; ++i) {
    world.Step(kDt);
    EXPECT_TRUE(world.TriggerEnters().empty());
    EXPECT_TRUE(world.TriggerExits().empty());
  }
  world.SetColliderEnabled(water, true);
  world.Step(kDt);
  EXPECT_EQ(Count(world.TriggerEnters(), runner.collider, water), 1);

  // The runner's own volume switched off: no contacts; back on inside: a new enter.
  world.SetColliderEnabled(runner.collider, false);
  world.Step(kDt);
  EXPECT_TRUE(world.TriggerEnters().empty());
  EXPECT_TRUE(world.TriggerExits().empty());
  world.SetColliderEnabled(runner.collider, true);
  // With its only collider off, the dynamic body had nothing to stand on for a step, so it is put
  // back at ground height before the enter is checked.
  world.MoveBodyPosition(runner.body, {0, 0, 5});
  world.Step(kDt);
  EXPECT_EQ(Count(world.TriggerEnters(), runner.collider, water), 1);

  // Off while the runner leaves and comes back: one enter once it is on again.
  world.SetColliderEnabled(water, false);
  // The water spans z 3 to 7, so the runner is clear of it well before 12 and back in its middle
  // at 5.
  Tally tally = RunAlong(world, runner, water, 5, 12, 0.5f);
  tally.enters += RunAlong(world, runner, water, 12, 5, 0.5f).enters;
  EXPECT_EQ(tally.enters, 0);
  world.SetColliderEnabled(water, true);
  world.Step(kDt);
  EXPECT_EQ(Count(world.TriggerEnters(), runner.collider, water), 1);
}

TEST(PhysicsTriggers, MovingTriggerMeetsStillBodyAndStaticCollider) {
  PhysicsWorld world;
  AddGround(world);
  const Runner runner = MakeRunner(world, {0, 0, 0}, 1);
  const ColliderId post = world.CreateCollider(Box({3, 1, 0}, {0.5f, 2, 0.5f}, 0, 3));
  const ColliderId sweeper = world.CreateCollider(Trigger(Box({-3, 1, 0}, {0.5f, 1, 0.5f}, 0, 2)));
  // Half a second without any movement first, so the sweeper meets a runner that has been standing
  // still.
  for (int i = 0; i < 30; ++i) world.Step(kDt);

  int runnerEnters = 0;
  int postEnters = 0;
  // Steps of 0.05 are far smaller than the sweeper's width of 0.5, so it cannot jump over
  // anything. It first touches the post at about x 2.5 (2.75 less its half width of 0.25), well
  // before the loop ends.
  for (float x = -3; x <= 3; x += 0.05f) {
    world.SetColliderPose(sweeper, {x, 1, 0}, kQuatIdentity, kVec3One);
    world.Step(kDt);
    runnerEnters += Count(world.TriggerEnters(), runner.collider, sweeper);
    postEnters += Count(world.TriggerEnters(), post, sweeper);
  }
  EXPECT_EQ(runnerEnters, 1);
  EXPECT_EQ(postEnters, 1);
}

TEST(PhysicsTriggers, StaticSolidMovedIntoStillTriggerIsReported) {
  PhysicsWorld world;
  const ColliderId coin = world.CreateCollider(Trigger(Sphere({0, 1, 0}, 0.5f, 5)));
  const ColliderId hurdle = world.CreateCollider(Box({0, 1, 4}, {2, 0.2f, 0.2f}, 0, 6));
  int enters = 0;
  int exits = 0;
  // Neither collider has a body here; SetColliderPose alone has to bring about the contact. The
  // two overlap while z is within about 0.6 of zero, the coin's radius of 0.5 plus the hurdle's
  // half depth of 0.1.
  for (float z = 4; z >= -4; z -= 0.1f) {
    world.SetColliderPose(hurdle, {0, 1, z}, kQuatIdentity, kVec3One);
    world.Step(kDt);
    enters += Count(world.TriggerEnters(), coin, hurdle);
    exits += Count(world.TriggerExits(), coin, hurdle);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

TEST(PhysicsTriggers, TurningBarSweepsOverStillRunnerAndRescalingKeepsThePair) {
  PhysicsWorld world;
  AddGround(world);
  const Runner runner = MakeRunner(world, {0, 0, 2}, 1);
  // A bar 5 long turning about the vertical axis at the origin, like a rotation gimmick.
  const ColliderId bar = world.CreateCollider(Trigger(Box({0, 1, 0}, {0.2f, 0.5f, 5}, 0, 2)));
  // At 90 degrees the bar lies along x and misses the runner, whose capsule begins at z 1.5.
  // Turned to 0 it reaches z 2.5 and overlaps, so the contact must begin during the loop.
  world.SetColliderPose(bar, {0, 1, 0}, EulerToQuat({0, 90, 0}), kVec3One);
  world.Step(kDt);
  int enters = 0;
  for (int degrees = 90; degrees >= 0; degrees -= 2) {
    world.SetColliderPose(bar, {0, 1, 0}, EulerToQuat({0, static_cast<float>(degrees), 0}),
                          kVec3One);
    world.Step(kDt);
    enters += Count(world.TriggerEnters(), runner.collider, bar);
  }
  EXPECT_EQ(enters, 1);
  // Growing the bar while it touches the runner is the same overlap, not a new one.
  world.SetColliderPose(bar, {0, 1, 0}, kQuatIdentity, {2, 2, 1.2f});
  world.Step(kDt);
  EXPECT_TRUE(world.TriggerEnters().empty());
  EXPECT_TRUE(world.TriggerExits().empty());
}

TEST(PhysicsTriggers, SolidPairsAreNeverReported) {
  PhysicsWorld world;
  AddGround(world);
  MakeRunner(world, {0, 0, 0}, 1);
  // The box travels from z 3 to -2.9, straight through the runner's place, while the runner also
  // rests on the ground. Neither kind of solid contact may reach the trigger list.
  const ColliderId moving = world.CreateCollider(Box({0, 1, 3}, {1, 1, 1}));
  for (int i = 0; i < 60; ++i) {
    world.SetColliderPose(moving, {0, 1, 3 - i * 0.1f}, kQuatIdentity, kVec3One);
    world.Step(kDt);
    EXPECT_TRUE(world.TriggerEnters().empty());
  }
}

// A trigger is reported, never felt: a runner standing in a volume stays on the
// ground, and one dropped through a volume falls as it would through air.
TEST(PhysicsTriggers, VolumesNeitherPushNorHoldBodies) {
  struct Case {
    const char* name;
    Vec3 volumeAt;
    Vec3 volumeSize;
    Vec3 feet;
    float restY;
  };
  // In the last case the volume starts at x 0.2 while the capsule reaches x 0.5. A sideways push
  // would therefore show as a change in x, not only in height.
  const Case cases[] = {
      {"standing inside", {0, 1, 0}, {4, 2, 4}, {0, 0, 0}, 0},
      {"dropped through", {0, 3, 0}, {4, 1, 4}, {0, 6, 0}, 0},
      {"standing beside and half inside", {1.2f, 1, 0}, {2, 2, 2}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddGround(world);
    const ColliderId volume = world.CreateCollider(Trigger(Box(c.volumeAt, c.volumeSize)));
    const Runner runner = MakeRunner(world, c.feet, 1);
    int enters = 0;
    for (int i = 0; i < 120; ++i) {
      world.Step(kDt);
      enters += Count(world.TriggerEnters(), runner.collider, volume);
    }
    EXPECT_EQ(enters, 1);
    testing::ExpectVecNear(world.GetBodyPose(runner.body).position, {c.feet.x, c.restY, c.feet.z},
                           1e-3f);
  }
}

}  // namespace
}  // namespace swell
