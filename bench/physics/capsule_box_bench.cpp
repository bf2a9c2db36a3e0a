// Capsules on boxes: one resting pair collided by Bullet's GJK and by the
// closed-form capsule-box algorithm, and whole steps of runners crossing box
// ground (flat pieces, slopes and steps) in the physics world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/physics/bullet/capsule_box_algorithm.h"
#include "platform/physics/physics_world.h"

namespace swell {
namespace {

// One runner capsule (radius 0.6, core half length 1.2) standing 0.005 deep
// on a ground box, collided each iteration as a step's narrowphase does: the
// pair's algorithm and manifold persist.
void CapsuleBoxPair(benchmark::State& state) {
  const bool closedForm = state.range(0) != 0;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  physics_detail::CapsuleBoxAlgorithm::CreateFunc func(
      configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  if (closedForm) physics_detail::UseCapsuleBoxAlgorithm(dispatcher, func);
  btCapsuleShape capsuleShape(0.6f, 2.4f);
  btBoxShape boxShape(btVector3(2.5f, 0.5f, 2.5f));
  btCollisionObject capsule;
  capsule.setCollisionShape(&capsuleShape);
  capsule.setWorldTransform(
      btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0.5f + 1.8f - 0.005f, 0.2f)));
  btCollisionObject box;
  box.setCollisionShape(&boxShape);
  box.setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), 0.2f), btVector3(0, 0, 0)));
  const btCollisionObjectWrapper a(nullptr, &capsuleShape, &capsule, capsule.getWorldTransform(),
                                   -1, -1);
  const btCollisionObjectWrapper b(nullptr, &boxShape, &box, box.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algorithm =
      dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  const btDispatcherInfo info;
  for (auto _ : state) {
    btManifoldResult result(&a, &b);
    algorithm->processCollision(&a, &b, info, &result);
    benchmark::DoNotOptimize(result.getPersistentManifold()->getNumContacts());
  }
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
}

BENCHMARK(CapsuleBoxPair)->ArgName("closedForm")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// Three runners pushed along ground of 2 x 5 boxes, every third a 10 degree
// slope and every fifth a step up: each step collides a few capsule-box pairs.
void RunnersOnBoxes(benchmark::State& state) {
  PhysicsWorld world;
  constexpr int kPieces = 200;
  constexpr int kRunners = 3;
  for (int lane = 0; lane < kRunners; ++lane) {
    float height = 0;
    for (int i = 0; i < kPieces; ++i) {
      ColliderDesc ground;
      ground.shape = BoxShape{{2, 1, 5}, kVec3Zero};
      if (i % 5 == 4) height += 0.2f;
      ground.position = {lane * 3.0f, height - 0.5f, i * 5.0f};
      if (i % 3 == 2) ground.rotation = EulerToQuat({-10, 0, 0});
      ground.scale = {1, 1, 1.02f};
      ground.layer = 8;
      world.CreateCollider(ground);
    }
  }
  std::vector<BodyId> runners;
  for (int lane = 0; lane < kRunners; ++lane) {
    BodyDesc body;
    body.position = {lane * 3.0f, 0.5f, 1};
    runners.push_back(world.CreateBody(body));
    ColliderDesc capsule;
    capsule.shape = CapsuleShape{0.6f, 3.6f, Axis::Y, {0, 1.8f, 0}};
    capsule.layer = 9;
    capsule.body = runners.back();
    world.CreateCollider(capsule);
  }
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  const uint64_t allocationsBefore = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    for (const BodyId runner : runners) {
      if (world.GetBodyPose(runner).position.z > (kPieces - 2) * 5.0f) {
        const Vec3 at = world.GetBodyPose(runner).position;
        world.SetBodyPose(runner, {at.x, 1, 1}, kQuatIdentity);
      }
      const Vec3 velocity = world.BodyVelocity(runner);
      world.SetBodyVelocity(runner, {0, velocity.y, 8});
    }
    world.Step(1.0f / 60);
    ++steps;
  }
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) /
                         static_cast<double>(steps));
}

BENCHMARK(RunnersOnBoxes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
