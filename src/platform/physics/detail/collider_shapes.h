#pragma once
// Building Bullet shapes from collider descriptions, with the pose's scale
// applied to the dimensions (internal header).
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "platform/physics/physics_types.h"

namespace swell::physics_detail {

// A Bullet shape and, for meshes, the vertex array it reads from.
struct BuiltShape {
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionShape> shape;
};

// Empty when the shape is usable, else what is wrong with it.
std::string ShapeProblem(const ColliderShape& shape);
// `shape` must have passed ShapeProblem; mesh data is referenced, not copied.
BuiltShape BuildShape(const ColliderShape& shape, Vec3 scale);
ShapeKind KindOf(const ColliderShape& shape);
// The shape's centre in the collider's local space, before scaling.
Vec3 CenterOf(const ColliderShape& shape);
// Fills the size fields of a debug shape from the description and scale.
void DescribeShape(const ColliderShape& shape, Vec3 scale, DebugShape& out);

}  // namespace swell::physics_detail
