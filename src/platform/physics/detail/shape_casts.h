#pragma once
// Exact ray and sphere casts against boxes, spheres and capsules, in the
// shape's local frame (internal header). A cast that starts inside the shape
// (a sphere that starts overlapping it) misses: such shapes are ignored.
#include <btBulletCollisionCommon.h>

namespace swell::physics_detail {

enum class CastOutcome { Hit, Miss, Unsupported };

struct LocalCast {
  btVector3 origin;
  btVector3 direction;  // unit length
  btScalar maxDistance;
  btScalar radius;  // 0 for a ray
};

struct LocalHit {
  btScalar distance;
  btVector3 normal;  // unit, pointing out of the shape
  btVector3 point;   // on the shape's surface
};

// Unsupported for shapes other than box, sphere and capsule.
CastOutcome CastShape(const btCollisionShape& shape, const LocalCast& cast, LocalHit& hit);

// True only where CastShape would surely report a hit and that is plain
// without casting: a cast straight down (in the shape's frame) that starts
// clear above a box, over its top face, with the face within reach. False
// says nothing: cast to know.
bool PlainlyHits(const btCollisionShape& shape, const LocalCast& cast);

}  // namespace swell::physics_detail
