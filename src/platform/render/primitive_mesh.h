#pragma once
// The built-in meshes, sized like the usual engine primitives: cube 1 x 1 x 1,
// sphere of diameter 1, capsule and cylinder 2 high and 1 across (along y),
// plane 10 x 10 on XZ facing +y. All are centred on the origin.
//
// Triangles are wound so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace swell {

enum class MeshKind { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kMeshKindCount = 6;

const char* MeshKindName(MeshKind kind);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

// Curved meshes come in levels of detail, 0 the finest; the renderer picks
// one per instance by its size on screen (software GL pays per triangle).
inline constexpr int kMeshDetailLevels = 4;
bool HasDetailLevels(MeshKind kind);

// Radius of a sphere about the origin that holds the whole mesh.
float BoundingRadius(MeshKind kind);

// `Quad` is a 1 x 1 square on XY facing -z (towards a camera at the origin
// looking at it), the usual billboard and sprite mesh.
MeshData BuildPrimitiveMesh(MeshKind kind, int detail = 0);

}  // namespace swell
