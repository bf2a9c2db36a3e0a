/*
 * Overrides the stages of Bullet's step that choose pairs and feed the solver. The filter decides
 * in the broadphase which proxies may pair, the dispatcher which of those pairs are collided, and
 * the world passes the manifolds that need a response to the solver in one batch. Storage is
 * reserved up front so that a step within those sizes need not grow it.
 */
#include "platform/physics/bullet/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cassert>

namespace swell::physics_detail {

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Tested first, because Bullet's own check refuses a pair whose two sides are both asleep.
  if (a->getUserIndex2() == kMovedMark || b->getUserIndex2() == kMovedMark) return true;
  return btCollisionDispatcher::needsCollision(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  // Group 0 marks a body without a collider in the world.
  if (proxy0->m_collisionFilterGroup == 0 || proxy1->m_collisionFilterGroup == 0) return false;
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  return !a->hasContactResponse() || !b->hasContactResponse() || !a->isStaticObject() ||
         !b->isStaticObject();
}

Solver::Solver(int contacts) {
  m_tmpSolverBodyPool.reserve(contacts);
  m_tmpSolverContactConstraintPool.reserve(contacts);
  // Twice the contacts leaves room for two friction directions at each.
  m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
  m_tmpSolverContactRollingFrictionConstraintPool.reserve(contacts);
  m_orderTmpConstraintPool.reserve(contacts);
  m_orderFrictionConstraintPool.reserve(2 * contacts);
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             int room)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // Room for this many bodies and manifolds: gathering them never allocates in a race.
  bodies_.reserve(room);
  solid_.reserve(room);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  if (m_constraints.size() > 0) return btDiscreteDynamicsWorld::solveConstraints(info);
  // The bodies in the order of the world's object list, as Bullet hands them over.
  bodies_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    bodies_.push_back(m_nonStaticRigidBodies[i]);
  std::sort(bodies_.begin(), bodies_.end(),
            [](const btCollisionObject* a, const btCollisionObject* b) {
              return a->getWorldArrayIndex() < b->getWorldArrayIndex();
            });
  btDispatcher& dispatcher = *getDispatcher();
  solid_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    if (dispatcher.needsResponse(manifold->getBody0(), manifold->getBody1())) {
      solid_.push_back(manifold);
    }
  }
  const int manifolds = static_cast<int>(solid_.size());
  const int bodies = static_cast<int>(bodies_.size());
  m_constraintSolver->prepareSolve(bodies, manifolds);
  // The solve below is not split by island, but building the islands is also what puts resting
  // groups to sleep, so it still runs.
  getSimulationIslandManager()->buildIslands(&dispatcher, this);
  m_constraintSolver->solveGroup(bodies_.data(), bodies, solid_.data(), manifolds, nullptr, 0, info,
                                 m_debugDrawer, &dispatcher);
  m_constraintSolver->allSolved(info, m_debugDrawer);
}

void PresizePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
  std::vector<btBroadphaseProxy> proxies(2 * static_cast<size_t>(pairs));
  for (size_t i = 0; i < proxies.size(); ++i) {
    // The cache tells pairs apart by their ids, so each proxy needs its own: two pairs become 1
    // with 2 and 3 with 4.
    proxies[i].m_uniqueId = static_cast<int>(i) + 1;
    // All bits set passes Bullet's default group test. The placeholders have no client object,
    // which PairFilter would read, so they must be added before that filter is set.
    proxies[i].m_collisionFilterGroup = -1;
    proxies[i].m_collisionFilterMask = -1;
  }
  for (int i = 0; i < pairs; ++i) cache.addOverlappingPair(&proxies[2 * i], &proxies[2 * i + 1]);
  // Removal starts only once every pair is in, so the cache has held them all at once, and must
  // finish before the proxies go out of scope.
  for (int i = 0; i < pairs; ++i) {
    cache.removeOverlappingPair(&proxies[2 * i], &proxies[2 * i + 1], &dispatcher);
  }
  assert(cache.getNumOverlappingPairs() == 0);
}

}  // namespace swell::physics_detail
