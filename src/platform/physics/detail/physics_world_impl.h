#pragma once
// The state behind PhysicsWorld (internal header, shared by its source files).
#include <btBulletDynamicsCommon.h>

#include <bitset>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/prefetch.h"
#include "platform/physics/bullet/capsule_box_algorithm.h"
#include "platform/physics/detail/collider_shapes.h"
#include "platform/physics/detail/trigger_tracker.h"
#include "platform/physics/physics_world.h"

namespace swell::physics_detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// The lines of a collision object that the pair pass and the cast gathers
// read: its flags, activation state and user indices (bytes 224 to 292 of
// Bullet 3.24's object).
inline void PrefetchObjectFlags(const void* object) {
  PrefetchLines(static_cast<const char*>(object) + 192, 2);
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

// Statics sleep so that Bullet neither refreshes their bounds nor collides
// them each step. One moved by its pose is marked (user index 2) for the coming
// step instead of being woken, so its pairs are collided once without Bullet
// touching its broadphase entry again.
inline constexpr int kMovedMark = 1;
// A body whose bounds were refreshed by its move right before the step (user
// index 3), so the step's own refresh would repeat the same work.
inline constexpr int kBoundsFresh = 1;

class Dispatcher : public btCollisionDispatcher {
 public:
  // The manifold list starts at the pool's size, so a new contact never grows it mid-step.
  Dispatcher(btCollisionConfiguration* configuration, int manifolds)
      : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(manifolds);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

  // Whether the last pass classified every pair, so the island pass can skip
  // the pairs of two statics without reading their objects.
  bool PairsMarked() const { return pairsMarked_; }
  static bool BothStatic(const btBroadphasePair& pair) {
    return (pair.m_internalTmpValue & kBothStatic) != 0;
  }
  // The proxies of the statics moved since the last step (the pass reads
  // no object of a pair of two statics, and calls it only if one moved):
  // filled into the list BeginMovedStatics() empties, then sealed. The
  // list's storage is kept, so that a step does not allocate.
  std::vector<const btBroadphaseProxy*>& BeginMovedStatics();
  void SealMovedStatics();

 private:
  // What a pair is, learnt on its first pass and kept in the field Bullet
  // leaves to its users (zero in a new pair). Whether a side is static never
  // changes while the pair lives: a collider that gains or loses a body is
  // put back into the world, with a new proxy and new pairs.
  static constexpr int kClassified = 1 << 0;
  static constexpr int kBothStatic = 1 << 1;
  static void Classify(btBroadphasePair& pair);
  bool MovedStatic(const btBroadphaseProxy* proxy) const;

  bool pairsMarked_ = false;
  std::vector<const btBroadphaseProxy*> movedStatics_;  // sorted
  std::bitset<4096> movedFilter_;                       // a bit per moved static (and a few others)
};

// The solver's working arrays start at race size, so a step with more contacts
// than any before still does not allocate.
class Solver : public btSequentialImpulseConstraintSolver {
 public:
  explicit Solver(int contacts) {
    m_tmpSolverBodyPool.reserve(contacts);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(2 * contacts);
  }
};

// Bullet's per-step passes over every object in the world (saving kinematic
// states, refreshing bounds, building islands, handing bodies to the solver)
// do nothing for a sleeping static: this world runs them over its bodies alone
// (in the order of the world's object list, gathered at the start of each
// step), so a course of thousands of still colliders does not cost them. The
// solver meets statics only through contacts, as its one fixed body.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration, int room)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Room for this many bodies and manifolds: gathering them never allocates in a race.
    movers_.reserve(room);
    solid_.reserve(room);
  }
  int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;

 protected:
  // A static never saves a kinematic state and, asleep, never has its bounds refreshed.
  void saveKinematicState(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void updateAabbs() override;
  void calculateSimulationIslands() override;
  void FindUnions(btSimulationIslandManager& islands);
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  std::vector<btCollisionObject*> movers_;
  // The step's contact manifolds that the solver answers (no trigger's).
  std::vector<btPersistentManifold*> solid_;
};

// Pairs only where something can happen: a trigger is involved or a body moves.
// Static solid against static solid never pairs.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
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
  std::vector<uint32_t> movedColliders;
  // Tells the dispatcher which statics moved since the last step.
  void PassMovedStatics();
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
