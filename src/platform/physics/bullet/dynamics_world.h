#pragma once
// The parts of Bullet's step this world changes (internal header): which
// pairs meet, which pairs collide, and what the solver is handed.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace swell::physics_detail {

// A static moved by its pose carries this in user index 2 for the coming
// step: it stays asleep (Bullet would otherwise refresh its bounds every
// step), and the dispatcher collides its pairs once all the same.
inline constexpr int kMovedMark = 1;

// Collides a pair with a moved static even when both sides sleep. The
// manifold list starts at the pool's size, so a new contact never grows it mid-step.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, int manifolds)
      : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(manifolds);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Pairs only where something can happen: a trigger is involved or a body moves.
// Static solid against static solid never pairs; Bullet's default groups
// would also drop kinematic-static and trigger-static pairs.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The solver's working arrays start at race size, so a step with more contacts
// than any before still does not allocate.
class Solver : public btSequentialImpulseConstraintSolver {
 public:
  explicit Solver(int contacts);
};

// Contacts are solved as one batch of the manifolds that need a response,
// with only the bodies handed over. Bullet's unsplit path would hand over
// trigger manifolds too (the solver would push bodies out of trigger
// volumes) and every static as a body of its own.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration, int room);

 protected:
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  std::vector<btCollisionObject*> bodies_;
  std::vector<btPersistentManifold*> solid_;
};

// Bullet's pair cache grows its array and hash tables only while it adds
// pairs, so a race's first passes along the course would allocate in the
// step. Adding and removing placeholder pairs once leaves room for `pairs`.
void PresizePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs);

}  // namespace swell::physics_detail
