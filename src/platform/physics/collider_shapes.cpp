/*
 * Turns a collider description and a scale into a Bullet shape, and reports the same scaled sizes
 * for debug drawing. ShapeProblem screens the raw description; BuildShape relies on that screening
 * and repeats none of it. BuildShape and DescribeShape take box, sphere and capsule sizes from the
 * same helpers, so what is drawn matches what collides. No state is kept here, but a built mesh
 * and a described one both go on pointing into the description's vertex and index arrays, which
 * must outlive them and not reallocate.
 */
#include "platform/physics/detail/collider_shapes.h"

#include <algorithm>
#include <cmath>

namespace swell::physics_detail {
namespace {

// Dimensions below this are raised to it: Bullet's shapes misbehave at zero size.
constexpr float kMinExtent = 1e-4f;
// An upper limit equal to Bullet's usual margin; thin boxes get less.
constexpr float kDefaultMargin = 0.04f;

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float MaxAbs(float a, float b) {
  return std::max(std::abs(a), std::abs(b));
}

struct CapsuleSize {
  float radius;
  float halfHeight;  // of the straight part
};

CapsuleSize ScaledCapsule(const CapsuleShape& c, Vec3 scale) {
  float axial = 0;
  float radial = 0;
  switch (c.direction) {
    case Axis::X:
      axial = std::abs(scale.x);
      radial = MaxAbs(scale.y, scale.z);
      break;
    case Axis::Y:
      axial = std::abs(scale.y);
      radial = MaxAbs(scale.x, scale.z);
      break;
    case Axis::Z:
      axial = std::abs(scale.z);
      radial = MaxAbs(scale.x, scale.y);
      break;
  }
  const float radius = std::max(c.radius * radial, kMinExtent);
  const float length = c.height * axial;
  // The height includes both caps. When they use it all up the straight part is zero and the
  // capsule is a ball, taller than the height asked for: radius 0.5 with height 0.6 is 1 tall.
  return {radius, std::max(0.0f, length - 2 * radius) / 2};
}

Vec3 ScaledHalfExtents(const BoxShape& b, Vec3 scale) {
  const Vec3 half = glm::abs(b.size * scale) * 0.5f;
  return glm::max(half, Vec3(kMinExtent));
}

// A sphere cannot become an ellipsoid, so the largest scale factor wins: radius 0.5 at scale (1,
// -3, 2) gives 1.5.
float ScaledRadius(const SphereShape& s, Vec3 scale) {
  const float factor = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
  return std::max(s.radius * factor, kMinExtent);
}

}  // namespace

std::string ShapeProblem(const ColliderShape& shape) {
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    // Finiteness is tested before sign because NaN compares false with everything and would pass
    // the checks below. A zero size is accepted, since scaling raises it to the minimum.
    if (!Finite(box->size) || !Finite(box->center)) return "box size or center is not finite";
    if (box->size.x < 0 || box->size.y < 0 || box->size.z < 0) return "box size is negative";
  } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    if (!std::isfinite(sphere->radius) || !Finite(sphere->center)) {
      return "sphere radius or center is not finite";
    }
    if (sphere->radius <= 0) return "sphere radius is not positive";
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    if (!std::isfinite(capsule->radius) || !std::isfinite(capsule->height) ||
        !Finite(capsule->center)) {
      return "capsule radius, height or center is not finite";
    }
    if (capsule->radius <= 0) return "capsule radius is not positive";
    if (capsule->height < 0) return "capsule height is negative";
  } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
    if (mesh->indices.empty() || mesh->indices.size() % 3 != 0) {
      return "mesh needs a whole number of triangles (three indices each), at least one";
    }
    // The largest int. With each index below the vertex count, indices keep their value when
    // Bullet reads them as signed.
    if (mesh->vertices.size() > 0x7FFFFFFFu) return "mesh has too many vertices";
    for (uint32_t index : mesh->indices) {
      if (index >= mesh->vertices.size()) return "mesh index out of range";
    }
    for (Vec3 v : mesh->vertices) {
      if (!Finite(v)) return "mesh vertex is not finite";
    }
  }
  return {};
}

// Box, sphere and capsule are built around the origin: the description's centre is not applied, so
// the caller has to offset the shape by it.
BuiltShape BuildShape(const ColliderShape& shape, Vec3 scale) {
  BuiltShape built;
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    const Vec3 half = ScaledHalfExtents(*box, scale);
    auto bt = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin lies inside a box's extents; keep it within thin boxes.
    const float smallest = std::min({half.x, half.y, half.z});
    // Half extents (0.5, 0.01, 0.5) get a margin of 0.005 instead of 0.04.
    bt->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    built.shape = std::move(bt);
  } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    built.shape = std::make_unique<btSphereShape>(ScaledRadius(*sphere, scale));
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    const CapsuleSize size = ScaledCapsule(*capsule, scale);
    // Bullet's capsules take the length between the cap centres, not the full height.
    const float straight = size.halfHeight * 2;
    switch (capsule->direction) {
      case Axis::X:
        built.shape = std::make_unique<btCapsuleShapeX>(size.radius, straight);
        break;
      case Axis::Y:
        built.shape = std::make_unique<btCapsuleShape>(size.radius, straight);
        break;
      case Axis::Z:
        built.shape = std::make_unique<btCapsuleShapeZ>(size.radius, straight);
        break;
    }
  } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
    // Bullet reads the indices as ints; they were checked to fit.
    built.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3),
        reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
        static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(mesh->vertices.size()),
        const_cast<float*>(&mesh->vertices.data()->x), static_cast<int>(sizeof(Vec3)));
    const Vec3 absScale = glm::max(glm::abs(scale), Vec3(kMinExtent));
    // Set before the shape is made, because its constructor builds the triangle tree from the
    // scaled vertices.
    built.meshArray->setScaling(btVector3(absScale.x, absScale.y, absScale.z));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.meshArray.get(), true);
  }
  return built;
}

ShapeKind KindOf(const ColliderShape& shape) {
  if (std::holds_alternative<BoxShape>(shape)) return ShapeKind::Box;
  if (std::holds_alternative<SphereShape>(shape)) return ShapeKind::Sphere;
  if (std::holds_alternative<CapsuleShape>(shape)) return ShapeKind::Capsule;
  // Anything unmatched counts as a mesh, so a new shape type needs its own test above.
  return ShapeKind::Mesh;
}

Vec3 CenterOf(const ColliderShape& shape) {
  if (const auto* box = std::get_if<BoxShape>(&shape)) return box->center;
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) return sphere->center;
  if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) return capsule->center;
  // A mesh has no separate centre; its vertices already carry any offset.
  return kVec3Zero;
}

// Writes only the fields that belong to the shape's kind; the others keep whatever the caller left
// in them.
void DescribeShape(const ColliderShape& shape, Vec3 scale, DebugShape& out) {
  out.kind = KindOf(shape);
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    out.halfExtents = ScaledHalfExtents(*box, scale);
  } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    out.radius = ScaledRadius(*sphere, scale);
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    const CapsuleSize size = ScaledCapsule(*capsule, scale);
    out.radius = size.radius;
    out.halfHeight = size.halfHeight;
    out.axis = capsule->direction;
  } else if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
    out.meshVertices = &mesh->vertices;
    out.meshIndices = &mesh->indices;
    out.meshScale = glm::abs(scale);
  }
}

}  // namespace swell::physics_detail
