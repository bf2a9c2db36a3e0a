#pragma once
// The state behind PhysicsWorld (internal header, shared by its source files).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_tracker.h"

namespace swell::physics_detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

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
  // Woken for the coming step because its pose changed; put back to sleep after it.
  bool woken = false;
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

// Pairs only where something can happen: a trigger is involved or a body moves.
// Static solid against static solid never pairs.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override;
};

}  // namespace swell::physics_detail

namespace swell {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  physics_detail::PairFilter pairFilter;
  btEmptyShape emptyShape;

  std::vector<physics_detail::ColliderSlot> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<physics_detail::BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<uint32_t> wokenColliders;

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
  Pose BodyPose(const physics_detail::BodySlot& body) const;
  void PlaceBody(physics_detail::BodySlot& body, Pose pose, bool resetInterpolation);
  void ApplyPendingMoves();
  void CollectTriggerPairs();
};

}  // namespace swell
