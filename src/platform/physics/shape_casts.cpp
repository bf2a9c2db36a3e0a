/*
 * Casts rays and spheres against one box, sphere or capsule centred on the origin of its own
 * frame, using closed formulas. A sphere cast becomes a ray against the shape grown by the cast's
 * radius, so the same ray tests serve both kinds. CastShape chooses the test by Bullet shape type;
 * a test gives a distance or kNoHit, and the contact point and normal are worked out from that
 * distance. Directions must have unit length, since the sphere and capsule formulas leave out the
 * division by its square.
 */
#include "platform/physics/detail/shape_casts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swell::physics_detail {
namespace {

// Infinity lets std::min merge several tests without treating a miss apart.
constexpr btScalar kNoHit = std::numeric_limits<btScalar>::infinity();

// First entry of the ray into an axis-aligned box of half extents `half`, or
// kNoHit; an origin inside the box misses. `axis` receives the entered face's axis.
btScalar RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxT,
                int& axis) {
  btScalar enter = -kNoHit;
  btScalar exit = kNoHit;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(o[i]) >= half[i]) inside = false;
    // A ray parallel to this slab is either between its faces for good or never. Dividing by zero
    // would give NaN for an origin exactly on a face.
    if (d[i] == 0) {
      if (std::abs(o[i]) > half[i]) return kNoHit;
      continue;
    }
    const btScalar inv = 1 / d[i];
    btScalar t0 = (-half[i] - o[i]) * inv;
    btScalar t1 = (half[i] - o[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    // The ray is in the box only once it has entered every slab, so the latest entry wins. On a
    // tie, as at an edge, the earlier axis keeps the hit.
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return kNoHit;
  }
  // An origin exactly on a face does not count as inside, so a ray heading inwards from there hits
  // at distance 0.
  if (inside || enter < 0 || enter > maxT) return kNoHit;
  return enter;
}

// First entry into a sphere at `center`; an origin inside misses.
btScalar RaySphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r,
                   btScalar maxT) {
  const btVector3 oc = o - center;
  // Solves t*t + 2*b*t + c = 0 and takes the smaller root, the entry. From (0, 0, -5) along +z
  // with r = 1: b = -5, c = 24, disc = 1, so t = 4.
  const btScalar b = oc.dot(d);
  const btScalar c = oc.dot(oc) - r * r;
  if (c < 0) return kNoHit;
  const btScalar disc = b * b - c;
  if (disc < 0) return kNoHit;
  const btScalar t = -b - std::sqrt(disc);
  if (t < 0 || t > maxT) return kNoHit;
  return t;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  // A segment of zero length would divide by zero; both ends are the same point then.
  if (length2 <= 0) return a;
  const btScalar s = std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1));
  return a + ab * s;
}

// First entry into the capsule around segment a-b; an origin inside misses.
btScalar RayCapsule(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
                    btScalar r, btScalar maxT) {
  if ((o - ClosestOnSegment(o, a, b)).length2() < r * r) return kNoHit;
  btScalar best = std::min(RaySphere(o, d, a, r, maxT), RaySphere(o, d, b, r, maxT));
  const btVector3 ba = b - a;
  const btVector3 oa = o - a;
  const btScalar baba = ba.dot(ba);
  const btScalar bard = ba.dot(d);
  const btScalar baoa = ba.dot(oa);
  // This is baba times the squared sine of the angle between ray and axis. Near zero the ray runs
  // along the axis and can enter only through an end sphere, already tested, while the division by
  // qa would blow up.
  const btScalar qa = baba - bard * bard;
  if (baba > 0 && qa > 1e-12f * baba) {
    const btScalar qb = baba * d.dot(oa) - baoa * bard;
    const btScalar qc = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
    const btScalar h = qb * qb - qa * qc;
    if (h >= 0) {
      const btScalar t = (-qb - std::sqrt(h)) / qa;
      // Position of the hit along the axis, scaled by baba: 0 at a, baba at b. Outside that range
      // the endless cylinder is not part of the capsule.
      const btScalar y = baoa + t * bard;
      if (t >= 0 && t <= maxT && y > 0 && y < baba) best = std::min(best, t);
    }
  }
  return best;
}

btVector3 Axis(int i) {
  btVector3 v(0, 0, 0);
  v[i] = 1;
  return v;
}

// `outward` need not have unit length. If it is too short to give a direction, the normal falls
// back to pointing against the cast.
CastOutcome Finish(btScalar t, const btVector3& outward, const btVector3& surfacePoint,
                   const LocalCast& cast, LocalHit& hit) {
  const btScalar length = outward.length();
  hit.distance = t;
  hit.normal = length > 1e-6f ? outward / length : -cast.direction;
  hit.point = surfacePoint;
  return CastOutcome::Hit;
}

CastOutcome CastBox(const btVector3& half, const LocalCast& cast, LocalHit& hit) {
  const btVector3& o = cast.origin;
  const btVector3& d = cast.direction;
  const btScalar s = cast.radius;
  int axis = 0;
  if (s <= 0) {
    const btScalar t = RayBox(o, d, half, cast.maxDistance, axis);
    if (t == kNoHit) return CastOutcome::Miss;
    hit.distance = t;
    hit.point = o + d * t;
    // The entered face looks against the ray: moving towards +x enters through the -x face.
    hit.normal = Axis(axis) * (d[axis] > 0 ? -1 : 1);
    return CastOutcome::Hit;
  }
  const btVector3 clampedStart(std::clamp(o.x(), -half.x(), half.x()),
                               std::clamp(o.y(), -half.y(), half.y()),
                               std::clamp(o.z(), -half.z(), half.z()));
  // Compares with the nearest box point; a sphere that exactly touches at its start is not
  // rejected here.
  if ((o - clampedStart).length2() < s * s) return CastOutcome::Miss;
  // The swept volume is the box rounded by s: face slabs, edge capsules, corner spheres.
  btScalar t = RayBox(o, d, half + btVector3(s, s, s), cast.maxDistance, axis);
  if (t == kNoHit) return CastOutcome::Miss;
  const btVector3 p = o + d * t;
  int outside = 0;
  for (int i = 0; i < 3; ++i) outside += std::abs(p[i]) > half[i] ? 1 : 0;
  // Outside on one axis at most, p lies on a face slab and t stands. On two or more it lies beyond
  // an edge or corner, where the grown box sticks out past the rounded one. With half 1, s 0.5 and
  // a cast down from (1.2, 5, 0), p is (1.2, 1.5, 0), so t = 3.5 is too early; the edge capsule
  // gives about 3.54.
  if (outside > 1) {
    t = kNoHit;
    for (int i = 0; i < 3; ++i) {
      t = std::min(t, RayBox(o, d, half + Axis(i) * s, cast.maxDistance, axis));
      const int j = (i + 1) % 3;
      const int k = (i + 2) % 3;
      for (int sj = -1; sj <= 1; sj += 2) {
        for (int sk = -1; sk <= 1; sk += 2) {
          btVector3 a(0, 0, 0);
          a[j] = sj * half[j];
          a[k] = sk * half[k];
          btVector3 b = a;
          a[i] = -half[i];
          b[i] = half[i];
          t = std::min(t, RayCapsule(o, d, a, b, s, cast.maxDistance));
        }
      }
    }
    if (t == kNoHit) return CastOutcome::Miss;
  }
  const btVector3 c = o + d * t;
  // The box point nearest to the stopped sphere's centre is the contact, and the normal runs from
  // it to the centre.
  const btVector3 surface(std::clamp(c.x(), -half.x(), half.x()),
                          std::clamp(c.y(), -half.y(), half.y()),
                          std::clamp(c.z(), -half.z(), half.z()));
  return Finish(t, c - surface, surface, cast, hit);
}

// Distance kept from the limits of CastBox's tests, so that rounding never
// decides a plain hit.
constexpr btScalar kPlainSlack = 1e-3f;

}  // namespace

// CastBox's tests for such a cast: the start lies above the top, so it does
// not overlap the box; the rounded box is entered through its top slab at
// `enter`; and that point lies over the top face in x and z, so no edge or
// corner decides.
bool PlainlyHits(const btCollisionShape& shape, const LocalCast& cast) {
  // False does not mean a miss: slanted casts and other shapes also end here, though CastShape may
  // find a hit.
  if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3& d = cast.direction;
  if (d.x() != 0 || d.y() != -1 || d.z() != 0) return false;
  const btVector3& half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
  const btVector3& o = cast.origin;
  // With half height 0.5, radius 0.5 and a start at y = 3, the centre stops at y = 1, so `enter`
  // is 2.
  const btScalar enter = o.y() - (half.y() + cast.radius);
  return std::abs(o.x()) < half.x() && std::abs(o.z()) < half.z() && enter > kPlainSlack &&
         enter < cast.maxDistance - kPlainSlack;
}

CastOutcome CastShape(const btCollisionShape& shape, const LocalCast& cast, LocalHit& hit) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return CastBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), cast, hit);
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar shapeRadius = static_cast<const btSphereShape&>(shape).getRadius();
      // Radii add up: shape radius 1 and cast radius 0.5 from (0, 0, -5) along +z stop at t = 3.5.
      // The reported point is (0, 0, -1), on the shape and not at the cast's centre.
      const btScalar t = RaySphere(cast.origin, cast.direction, btVector3(0, 0, 0),
                                   shapeRadius + cast.radius, cast.maxDistance);
      if (t == kNoHit) return CastOutcome::Miss;
      const btVector3 outward = (cast.origin + cast.direction * t).normalized();
      return Finish(t, outward, outward * shapeRadius, cast, hit);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // Bullet's half height leaves out the round caps, so the tips are the centres of the end
      // spheres.
      const btVector3 tip = Axis(capsule.getUpAxis()) * capsule.getHalfHeight();
      const btScalar shapeRadius = capsule.getRadius();
      const btScalar t = RayCapsule(cast.origin, cast.direction, -tip, tip,
                                    shapeRadius + cast.radius, cast.maxDistance);
      if (t == kNoHit) return CastOutcome::Miss;
      const btVector3 c = cast.origin + cast.direction * t;
      const btVector3 axisPoint = ClosestOnSegment(c, -tip, tip);
      const btVector3 outward = (c - axisPoint).normalized();
      return Finish(t, outward, axisPoint + outward * shapeRadius, cast, hit);
    }
    default:
      return CastOutcome::Unsupported;
  }
}

}  // namespace swell::physics_detail
