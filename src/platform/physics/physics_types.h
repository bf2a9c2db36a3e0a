#pragma once
// Plain value types of the physics world: handles, shape and body descriptions,
// casts and their results, trigger pairs and debug shapes. No Bullet types appear here.
#include <compare>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"

namespace swell {

// A handle is a slot index plus the slot's generation: it reads as invalid once
// the object it named has been removed, even if the slot is reused.
struct ColliderId {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;
  bool IsValid() const { return index != std::numeric_limits<uint32_t>::max(); }
  auto operator<=>(const ColliderId&) const = default;
};

struct BodyId {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;
  bool IsValid() const { return index != std::numeric_limits<uint32_t>::max(); }
  auto operator<=>(const BodyId&) const = default;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };
enum class Axis { X, Y, Z };

// Sizes are in the collider's local space; the pose's scale multiplies them.
struct BoxShape {
  Vec3 size{1, 1, 1};
  Vec3 center{0, 0, 0};
};

struct SphereShape {
  float radius = 0.5f;
  Vec3 center{0, 0, 0};
};

// `height` is the full length including both caps; below 2 × radius it is a sphere.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;
  Vec3 center{0, 0, 0};
};

// A triangle list: three indices per triangle. Static colliders only.
struct MeshShape {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

// A sphere about its own origin: turning it in place changes nothing physical.
inline bool IsCentredSphere(const ColliderShape& shape) {
  const auto* sphere = std::get_if<SphereShape>(&shape);
  return sphere != nullptr && sphere->center == kVec3Zero;
}

struct ColliderDesc {
  ColliderShape shape = BoxShape{};
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  // The owning scene object's stable id: orders trigger pairs and maps hits back.
  uint64_t userKey = 0;
  // Without a body the collider is static; with one it moves with the body.
  BodyId body;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

enum class BodyType { Dynamic, Kinematic };

struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;
  bool useGravity = true;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

struct PhysicsPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

enum class QueryTriggers { Ignore, Collide };

// One cast: a ray, or with a radius a sphere swept along it, from `origin`
// along `direction` (any length) for `distance`, meeting the colliders on
// `mask`, and triggers unless told to ignore them.
struct CastQuery {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float distance = 0;
  float radius = 0;  // 0: a ray
  LayerMask mask = LayerMask::All();
  QueryTriggers triggers = QueryTriggers::Collide;
};

struct RaycastHit {
  ColliderId collider;
  uint64_t userKey = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  // Distance travelled along the query direction (by the sphere's centre for sphere casts).
  float distance = 0;
};

// Two colliders that touch, at least one of them a trigger. `a` is the one with the
// lower (user key, collider id).
struct TriggerPair {
  ColliderId a;
  ColliderId b;
  uint64_t userKeyA = 0;
  uint64_t userKeyB = 0;
  bool operator==(const TriggerPair&) const = default;
};

// One collider as a wireframe overlay draws it. The pose is the shape's centre
// (the collider's centre offset already applied); sizes are scaled.
struct DebugShape {
  ColliderId collider;
  ShapeKind kind = ShapeKind::Box;
  bool isTrigger = false;
  bool hasBody = false;
  int layer = 0;
  PhysicsPose pose;
  Vec3 halfExtents{0, 0, 0};  // box
  float radius = 0;           // sphere, capsule
  float halfHeight = 0;       // capsule: half the length of its straight part
  Axis axis = Axis::Y;        // capsule
  // Mesh: triangles in the collider's local space, scaled by `meshScale`.
  const std::vector<Vec3>* meshVertices = nullptr;
  const std::vector<uint32_t>* meshIndices = nullptr;
  Vec3 meshScale{1, 1, 1};
};

}  // namespace swell
