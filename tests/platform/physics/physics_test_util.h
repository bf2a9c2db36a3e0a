#pragma once
// Small builders shared by the physics tests.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace swell::testing {

inline ColliderDesc Box(Vec3 position, Vec3 size, int layer = 0, uint64_t key = 0) {
  ColliderDesc desc;
  desc.shape = BoxShape{size, kVec3Zero};
  desc.position = position;
  desc.layer = layer;
  desc.userKey = key;
  return desc;
}

inline ColliderDesc Sphere(Vec3 position, float radius, uint64_t key = 0) {
  ColliderDesc desc;
  desc.shape = SphereShape{radius, kVec3Zero};
  desc.position = position;
  desc.userKey = key;
  return desc;
}

// Casts: a ray, or a sphere of `radius` swept along it.
inline CastQuery Ray(Vec3 origin, Vec3 direction, float distance, LayerMask mask = LayerMask::All(),
                     QueryTriggers triggers = QueryTriggers::Collide) {
  return {origin, direction, distance, 0, mask, triggers};
}
inline CastQuery Sweep(Vec3 origin, float radius, Vec3 direction, float distance,
                       LayerMask mask = LayerMask::All(),
                       QueryTriggers triggers = QueryTriggers::Collide) {
  return {origin, direction, distance, radius, mask, triggers};
}

// One cast through a gathered set: its closest hit, or whether it hits at all.
inline std::optional<RaycastHit> CastNear(const PhysicsWorld& world, const CastCandidates& near,
                                          const CastQuery& query) {
  std::optional<RaycastHit> hit;
  world.Cast(near, {&query, 1}, {&hit, 1});
  return hit;
}
inline bool HitsNear(const PhysicsWorld& world, const CastCandidates& near,
                     const CastQuery& query) {
  bool hit = false;
  world.CastHits(near, {&query, 1}, {&hit, 1});
  return hit;
}

inline ColliderDesc Trigger(ColliderDesc desc) {
  desc.isTrigger = true;
  return desc;
}

// A runner-like capsule (radius 0.5, height 2) on a body whose pose is at the feet.
struct Runner {
  BodyId body;
  ColliderId collider;
};

inline Runner MakeRunner(PhysicsWorld& world, Vec3 feet, uint64_t key,
                         BodyType type = BodyType::Dynamic) {
  BodyDesc body;
  body.type = type;
  body.position = feet;
  Runner runner;
  runner.body = world.CreateBody(body);
  ColliderDesc capsule;
  // The offset of 1 along y is half the height of 2, so the capsule spans y 0 to 2 above the
  // body's position.
  capsule.shape = CapsuleShape{0.5f, 2.0f, Axis::Y, {0, 1, 0}};
  capsule.layer = 8;
  capsule.userKey = key;
  capsule.body = runner.body;
  runner.collider = world.CreateCollider(capsule);
  return runner;
}

inline void ExpectVecNear(Vec3 actual, Vec3 expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace swell::testing
