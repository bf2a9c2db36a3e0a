#pragma once
// Where casts go through Bullet's own code (internal header): the
// broadphase's walks along a cast and over a box, and Bullet's casts
// against a single object for the shapes without an exact cast here (meshes).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace swell::physics_detail {

// The broadphase's view of a cast direction: its inverse and signs per axis.
struct RayDirection {
  explicit RayDirection(const btVector3& along) : direction(along) {
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      signs[i] = inverse[i] < 0;
    }
  }
  btVector3 direction;
  btVector3 inverse;
  unsigned int signs[3];
};

// Calls `visit(proxy)` for each broadphase proxy whose leaf the cast from
// `from` along the unit `direction` for `distance`, widened by `radius`,
// crosses: Bullet's own walk of both trees, in its order.
template <class Visit>
void ForEachAlongCast(btDbvtBroadphase& broadphase, const btVector3& from,
                      const btVector3& direction, btScalar distance, btScalar radius,
                      Visit&& visit) {
  struct Callback : btBroadphaseRayCallback {
    explicit Callback(Visit& v) : visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
      visit(proxy);
      return true;
    }
    Visit& visit;
  } callback(visit);
  const RayDirection ray(direction);
  callback.m_rayDirectionInverse = ray.inverse;
  std::copy(std::begin(ray.signs), std::end(ray.signs), std::begin(callback.m_signs));
  callback.m_lambda_max = distance;
  const btVector3 reach(radius, radius, radius);
  broadphase.rayTest(from, from + direction * distance, callback, -reach, reach);
}

// Calls `visit(leaf)` for every leaf of the broadphase's trees whose volume
// meets the box: the leaves its own box test meets (its moving tree, then
// its still one), in its order.
template <class Visit>
void ForEachLeafIn(const btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max,
                   Visit&& visit) {
  struct Collide : btDbvt::ICollide {
    explicit Collide(Visit& v) : visit(v) {}
    void Process(const btDbvtNode* leaf) override { visit(leaf); }
    Visit& visit;
  } collide(visit);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
  for (const btDbvt& tree : broadphase.m_sets) tree.collideTV(tree.m_root, bounds, collide);
}

struct BulletHit {
  btScalar fraction;  // of the way from `from` to `to`
  btVector3 point;
  btVector3 normal;
};

// Bullet's closest hit of a ray from `from` to `to` on one object, nearer
// than the fraction `within`.
std::optional<BulletHit> RayWithBullet(btCollisionObject& object, const btVector3& from,
                                       const btVector3& to, btScalar within);
// The same for a sphere of `radius` swept from `from` to `to`; a sphere that
// starts overlapping a shape (or within Bullet's 1 mm of it) does not hit it,
// and triangles of a mesh it overlaps are passed over.
std::optional<BulletHit> SweepWithBullet(btCollisionObject& object, btScalar radius,
                                         const btVector3& from, const btVector3& to,
                                         btScalar within);

}  // namespace swell::physics_detail
