#pragma once
// The state behind PhysicsWorld (internal header, shared by its source files).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/bullet/capsule_box_algorithm.h"
#include "platform/physics/bullet/dynamics_world.h"
#include "platform/physics/detail/collider_shapes.h"
#include "platform/physics/detail/trigger_tracker.h"
#include "platform/physics/physics_world.h"

namespace swell::physics_detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// Logs a failed world operation.
void Fail(const char* operation, const std::string& problem);

// The broadphase filter group of a layer: its bit.
inline int FilterGroup(int layer) {
  return static_cast<int>(LayerMask::Of(layer).bits);
}

struct ColliderSlot {
  uint32_t generation = 1;
  bool alive = false;
  ColliderShape shape;
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  uint64_t userKey = 0;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  uint32_t body = kNoSlot;
  BuiltShape built;
  // The collider's own object while it is static; a body's collider lives in the body.
  std::unique_ptr<btCollisionObject> staticObject;
  bool inWorld = false;
  // Marked for the coming step because its pose changed.
  bool moved = false;
};

struct BodySlot {
  uint32_t generation = 1;
  bool alive = false;
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  bool useGravity = true;
  std::unique_ptr<btRigidBody> rigidBody;
  uint32_t collider = kNoSlot;
  // Shape centre relative to the body's pose, in the body's rotated frame.
  Vec3 offset{0, 0, 0};
  std::optional<Vec3> pendingMove;
};

}  // namespace swell::physics_detail

namespace swell {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Bullet's default pools (4096 manifolds and algorithms, several MB touched at
  // start-up) far exceed a race's few dozen contacts; 1024 of each is still
  // many times what a scene uses, so steady steps never fall back to the heap.
  static constexpr int kPoolSize = 1024;
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
  }

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  // Capsules on boxes (the runners on the ground) in closed form, not by GJK.
  physics_detail::CapsuleBoxAlgorithm::CreateFunc capsuleBox{
      configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)};
  physics_detail::Dispatcher dispatcher{&configuration, kPoolSize};
  btDbvtBroadphase broadphase;
  physics_detail::Solver solver{kPoolSize};
  physics_detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, kPoolSize};
  physics_detail::PairFilter pairFilter;
  btEmptyShape emptyShape;

  std::vector<physics_detail::ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<physics_detail::BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  // Statics marked moved for the coming step.
  std::vector<uint32_t> movedColliders;
  static constexpr int kOptimizeAfterAdditions = 64;
  int addedSinceOptimize = 0;
  int stepsUntilOptimize = 0;

  physics_detail::TriggerTracker triggers;
  std::vector<TriggerPair> enters;
  std::vector<TriggerPair> exits;

  physics_detail::ColliderSlot* Find(ColliderId id, const char* operation);
  const physics_detail::ColliderSlot* Find(ColliderId id) const;
  physics_detail::BodySlot* Find(BodyId id, const char* operation);
  const physics_detail::BodySlot* Find(BodyId id) const;
  ColliderId IdOf(uint32_t slot) const { return {slot, colliders[slot].generation}; }

  btCollisionObject* ObjectOf(physics_detail::ColliderSlot& collider);
  void AddToWorld(uint32_t slot);
  void RemoveFromWorld(uint32_t slot);
  void AddBodyToWorld(physics_detail::BodySlot& body, int group);
  void RebuildShape(uint32_t slot);
  void AttachToBody(uint32_t slot, uint32_t bodySlot);
  void DetachFromBody(uint32_t slot);
  void PlaceStatic(physics_detail::ColliderSlot& collider);
  PhysicsPose BodyPose(const physics_detail::BodySlot& body) const;
  void PlaceBody(physics_detail::BodySlot& body, PhysicsPose pose, bool resetInterpolation);
  void ApplyPendingMoves();
  void OptimizeBroadphaseAfterLoads();
  void CollectTriggerPairs();
  std::optional<RaycastHit> Cast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                 LayerMask mask, QueryTriggers triggers);
  RaycastHit HitOf(uint32_t slot, const btVector3& point, const btVector3& normal,
                   float distance) const;

  // Counts changes that can alter a query's answer (steps, additions, removals,
  // moves), so gathered cast candidates know when they are out of date.
  uint64_t changes = 0;
};

}  // namespace swell
