// The closed-form capsule-box contact against what Bullet's GJK reports for
// the same pair, and a runner's rest on the ground in a whole world.
#include "platform/physics/bullet/capsule_box_algorithm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/detail/collider_shapes.h"
#include "platform/physics/physics_test_util.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

using physics_detail::BuildShape;
using physics_detail::CapsuleBoxAlgorithm;

struct Contact {
  btVector3 normalOnB;
  btVector3 pointOnB;
  btScalar distance;
};

struct Collision {
  std::optional<Contact> contact;
  bool closedForm;  // made by CapsuleBoxAlgorithm
};

// Two dispatchers on one configuration: Bullet's own and one using the closed form.
struct Dispatchers {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher bullet{&configuration};
  btCollisionDispatcher closedForm{&configuration};
  CapsuleBoxAlgorithm::CreateFunc func{
      configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)};
  Dispatchers() { physics_detail::UseCapsuleBoxAlgorithm(closedForm, func); }
};

// The first step's contact of the pair, as the dispatcher's algorithm for it reports it.
Collision Collide(btCollisionDispatcher& dispatcher, const btCollisionObject& a,
                  const btCollisionObject& b) {
  const btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(),
                                       -1, -1);
  const btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(),
                                       -1, -1);
  btCollisionAlgorithm* algorithm =
      dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  btManifoldResult result(&wrapA, &wrapB);
  algorithm->processCollision(&wrapA, &wrapB, btDispatcherInfo(), &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  Collision collision{std::nullopt, dynamic_cast<CapsuleBoxAlgorithm*>(algorithm) != nullptr};
  if (manifolds.size() == 1 && manifolds[0]->getNumContacts() == 1) {
    const btManifoldPoint& point = manifolds[0]->getContactPoint(0);
    collision.contact =
        Contact{point.m_normalWorldOnB, point.m_positionWorldOnB, point.getDistance()};
  }
  EXPECT_LE(manifolds.size(), 1);
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return collision;
}

btTransform Pose(Vec3 position, Vec3 eulerDegrees = kVec3Zero) {
  const Quat q = EulerToQuat(eulerDegrees);
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                     btVector3(position.x, position.y, position.z));
}

struct Case {
  std::string name;
  ColliderShape capsule;
  btTransform capsulePose;  // of the capsule's centre
  BoxShape box;
  Vec3 boxScale;
  btTransform boxPose;
  bool touches;
  // False where the capsule lies parallel to the nearest face: any point along
  // the touching stretch is right, so only its plane is compared.
  bool uniquePoint;
};

// The runners' capsule: radius 0.6, height 3.6 (a core segment of half length 1.2).
const CapsuleShape kRunner{0.6f, 3.6f, Axis::Y, kVec3Zero};
const BoxShape kGround{{10, 1, 10}, kVec3Zero};  // top at y = 0.5 when centred on the origin

std::vector<Case> Cases() {
  // The capsule's centre so that its lowest point sits `gap` above y = 0.5.
  const auto standing = [](float x, float gap, float z) { return Pose({x, 0.5f + 1.8f + gap, z}); };
  // A 20 degree slope (about x): the capsule's lowest sphere centre placed on
  // the slope's normal through a point of its top face.
  const btTransform slope = Pose(kVec3Zero, {20, 0, 0});
  const btVector3 onSlope = slope(btVector3(0.5f, 0.5f + 0.6f - 0.004f, 1.5f));
  // Tilted 30 degrees about z: its lower end sits 0.003 into the flat ground.
  const btTransform tilted = Pose(kVec3Zero, {0, 0, 30});
  const btVector3 tiltedUp = tilted.getBasis().getColumn(1);
  const btVector3 tiltedCentre = btVector3(0, 0.5f + 0.6f - 0.003f, 0) + tiltedUp * 1.2f;
  const BoxShape block{{4, 1, 4}, kVec3Zero};  // core corner at (1.96, 0.46, 1.96)
  return {
      {"resting on flat ground", kRunner, standing(0.3f, -0.01f, -2), kGround, kVec3One,
       Pose(kVec3Zero), true, true},
      {"resting within the breaking threshold", kRunner, standing(0, 0.01f, 0), kGround, kVec3One,
       Pose(kVec3Zero), true, true},
      {"above the breaking threshold", kRunner, standing(0, 0.05f, 0), kGround, kVec3One,
       Pose(kVec3Zero), false, true},
      {"on a rotated slope", kRunner,
       btTransform(btQuaternion::getIdentity(), onSlope + btVector3(0, 1.2f, 0)), kGround, kVec3One,
       slope, true, true},
      {"beside a wall", kRunner, Pose({0.5f + 0.6f - 0.005f, 2, 0}),
       BoxShape{{1, 4, 10}, kVec3Zero}, kVec3One, Pose({0, 2, 0}), true, false},
      {"over an edge", kRunner, Pose({2.41f, 0.91f + 1.2f, 0}), block, kVec3One, Pose(kVec3Zero),
       true, true},
      {"over a corner", kRunner, Pose({2.33f, 0.83f + 1.2f, 2.33f}), block, kVec3One,
       Pose(kVec3Zero), true, true},
      {"tilted", kRunner, btTransform(tilted.getBasis(), tiltedCentre), kGround, kVec3One,
       Pose(kVec3Zero), true, true},
      {"lying flat", kRunner, Pose({1, 0.5f + 0.6f - 0.002f, 1}, {0, 0, 90}), kGround, kVec3One,
       Pose(kVec3Zero), true, false},
      {"along x, turned", CapsuleShape{0.5f, 3, Axis::X, kVec3Zero},
       Pose({0.2f, 0.5f + 0.5f + 0.3f, 0.4f}, {0, 40, -20}), kGround, kVec3One, Pose(kVec3Zero),
       true, true},
      {"on a scaled step turned about y",
       kRunner,
       standing(0.8f, -0.02f, 0.3f),
       BoxShape{{1, 1, 1}, kVec3Zero},
       {6, 1, 2},
       Pose({0, 0, 0}, {0, 35, 0}),
       true,
       true},
      {"on a thin scaled plate (smaller margin)",
       kRunner,
       Pose({0, 0.025f + 1.8f - 0.004f, 0}),
       BoxShape{{1, 1, 1}, kVec3Zero},
       {8, 0.05f, 8},
       Pose(kVec3Zero),
       true,
       true},
  };
}

struct Objects {
  physics_detail::BuiltShape capsule;
  physics_detail::BuiltShape box;
  btCollisionObject capsuleObject;
  btCollisionObject boxObject;
  explicit Objects(const Case& c)
      : capsule(BuildShape(c.capsule, kVec3One)), box(BuildShape(c.box, c.boxScale)) {
    capsuleObject.setCollisionShape(capsule.shape.get());
    capsuleObject.setWorldTransform(c.capsulePose);
    boxObject.setCollisionShape(box.shape.get());
    boxObject.setWorldTransform(c.boxPose);
  }
};

void ExpectNear(const btVector3& actual, const btVector3& expected, float eps) {
  EXPECT_NEAR(actual.x(), expected.x(), eps);
  EXPECT_NEAR(actual.y(), expected.y(), eps);
  EXPECT_NEAR(actual.z(), expected.z(), eps);
}

// GJK converges on these simple pairs: both agree far below its usual 1e-4.
constexpr float kGjkTolerance = 1e-5f;

TEST(CapsuleBoxAlgorithm, ContactMatchesBulletsGjkInBothOrders) {
  Dispatchers dispatchers;
  for (const Case& c : Cases()) {
    for (const bool capsuleFirst : {true, false}) {
      SCOPED_TRACE(c.name + (capsuleFirst ? ", capsule first" : ", box first"));
      Objects objects(c);
      const btCollisionObject& a = capsuleFirst ? objects.capsuleObject : objects.boxObject;
      const btCollisionObject& b = capsuleFirst ? objects.boxObject : objects.capsuleObject;
      const Collision bullet = Collide(dispatchers.bullet, a, b);
      const Collision closedForm = Collide(dispatchers.closedForm, a, b);
      ASSERT_FALSE(bullet.closedForm);
      ASSERT_TRUE(closedForm.closedForm);
      const std::optional<Contact>& expected = bullet.contact;
      const std::optional<Contact>& actual = closedForm.contact;
      ASSERT_EQ(expected.has_value(), c.touches);
      ASSERT_EQ(actual.has_value(), c.touches);
      if (!c.touches) continue;
      EXPECT_NEAR(actual->distance, expected->distance, kGjkTolerance);
      ExpectNear(actual->normalOnB, expected->normalOnB, kGjkTolerance);
      if (c.uniquePoint) {
        ExpectNear(actual->pointOnB, expected->pointOnB, kGjkTolerance);
      } else {
        EXPECT_NEAR((actual->pointOnB - expected->pointOnB).dot(expected->normalOnB), 0,
                    kGjkTolerance);
      }
    }
  }
}

TEST(CapsuleBoxAlgorithm, CoresThatMeetAreLeftToBulletsPenetrationSolver) {
  Dispatchers dispatchers;
  // Sunk to its middle: the core segment passes through the ground's core.
  const Case sunk{"sunk", kRunner, Pose({0.2f, 0.3f, 0.1f}), kGround, kVec3One, Pose(kVec3Zero),
                  true,   true};
  Objects objects(sunk);
  const btVector3 up = btVector3(0, 1.2f, 0);
  const btVector3 centre = sunk.capsulePose.getOrigin();
  EXPECT_EQ(
      physics_detail::ClosestSegmentBox(centre - up, centre + up, btVector3(4.96f, 0.46f, 4.96f))
          .distanceSquared,
      0);
  for (const bool capsuleFirst : {true, false}) {
    SCOPED_TRACE(capsuleFirst ? "capsule first" : "box first");
    const btCollisionObject& a = capsuleFirst ? objects.capsuleObject : objects.boxObject;
    const btCollisionObject& b = capsuleFirst ? objects.boxObject : objects.capsuleObject;
    const std::optional<Contact> expected = Collide(dispatchers.bullet, a, b).contact;
    const Collision closedForm = Collide(dispatchers.closedForm, a, b);
    ASSERT_TRUE(closedForm.closedForm);
    const std::optional<Contact>& actual = closedForm.contact;
    ASSERT_TRUE(expected && actual);
    EXPECT_LT(actual->distance, -1);
    EXPECT_EQ(actual->distance, expected->distance);
    EXPECT_EQ(actual->normalOnB, expected->normalOnB);
    EXPECT_EQ(actual->pointOnB, expected->pointOnB);
  }
}

TEST(CapsuleBoxAlgorithm, SegmentClosestPointsInClosedForm) {
  const btVector3 half(1, 2, 3);
  struct Segment {
    btVector3 from, to, onSegment, onBox;
  };
  const Segment table[] = {
      // Above the top face, parallel to it: the middle of the stretch over the face.
      {{-0.5f, 3, 0}, {0.5f, 3, 0}, {0, 3, 0}, {0, 2, 0}},
      // Across a vertical edge, diagonally outside it: the point nearest the edge.
      {{2, -1, 2}, {0, -1, 6}, {1.4f, -1, 3.2f}, {1, -1, 3}},
      // Pointing at a corner from outside: its near end.
      {{3, 4, 5}, {6, 7, 8}, {3, 4, 5}, {1, 2, 3}},
  };
  for (const Segment& s : table) {
    const physics_detail::SegmentBoxClosest closest =
        physics_detail::ClosestSegmentBox(s.from, s.to, half);
    ExpectNear(closest.onSegment, s.onSegment, 1e-6f);
    ExpectNear(closest.onBox, s.onBox, 1e-6f);
    EXPECT_NEAR(closest.distanceSquared, (s.onSegment - s.onBox).length2(), 1e-5f);
  }
}

// A runner's capsule dropped on flat ground and on a gentle slope comes to rest
// where it did when Bullet's GJK made the contacts (on the slope it slides a
// little before friction holds it).
TEST(CapsuleBoxAlgorithm, DroppedRunnerSettlesAtItsOldHeight) {
  struct Drop {
    Quat groundRotation;
    Vec3 start;
    Vec3 rest;
  };
  const Drop drops[] = {
      {kQuatIdentity, {0.5f, 3, -1}, {0.5f, 0, -1}},
      {EulerToQuat({10, 0, 0}), {0, 3, 0}, {0, 0.018094f, -0.006379f}},
  };
  for (const Drop& drop : drops) {
    PhysicsWorld world;
    ColliderDesc ground = testing::Box({0, -0.5f, 0}, {20, 1, 20});
    ground.rotation = drop.groundRotation;
    world.CreateCollider(ground);
    BodyDesc body;
    body.position = drop.start;
    const BodyId runner = world.CreateBody(body);
    ColliderDesc capsule;
    capsule.shape = CapsuleShape{0.6f, 3.6f, Axis::Y, {0, 1.8f, 0}};
    capsule.body = runner;
    world.CreateCollider(capsule);
    for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);
    testing::ExpectVecNear(world.GetBodyPose(runner).position, drop.rest, 1e-4f);
  }
}

}  // namespace
}  // namespace swell
