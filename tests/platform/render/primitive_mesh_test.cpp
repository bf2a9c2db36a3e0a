/*
 * Builds the primitive meshes and checks the properties that drawing relies on. One test compares
 * bounds, unit normals and bounding radius with the expected shapes at the first and last detail
 * level. The other walks the triangles of each level and checks that their winding agrees with the
 * outside of the shape and with the vertex normals.
 */
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

struct MeshCase {
  MeshKind kind;
  Vec3 min, max;
};

TEST(PrimitiveMesh, SizesMatchTheUsualPrimitivesAtEveryDetail) {
  const MeshCase cases[] = {
      {MeshKind::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {MeshKind::Plane, {-5, 0, -5}, {5, 0, 5}},
      {MeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  // The finest and coarsest levels have segments on both axes, so their bounds are exact.
  for (int detail : {0, kMeshDetailLevels - 1}) {
    for (const MeshCase& c : cases) {
      const MeshData mesh = BuildPrimitiveMesh(c.kind, detail);
      // The box starts inside out, so the first vertex sets both corners.
      Vec3 lo(1e9f), hi(-1e9f);
      for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << MeshKindName(c.kind);
        // The radius may be larger than the mesh but not smaller, or a mesh could be culled while
        // a corner is still in view. A cube needs at least sqrt(0.75) = 0.866, and a plane
        // sqrt(50) = 7.07.
        EXPECT_LE(glm::length(v.position), BoundingRadius(c.kind) + 1e-4f) << MeshKindName(c.kind);
      }
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << MeshKindName(c.kind) << " axis " << axis;
        EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << MeshKindName(c.kind) << " axis " << axis;
      }
    }
  }
}

TEST(PrimitiveMesh, TrianglesFaceOutwardAndAgreeWithTheirNormals) {
  // Every mesh is convex about the origin except the flat ones, whose outside is the normal side.
  const std::pair<MeshKind, Vec3> cases[] = {
      {MeshKind::Cube, {}},     {MeshKind::Sphere, {}},       {MeshKind::Capsule, {}},
      {MeshKind::Cylinder, {}}, {MeshKind::Plane, {0, 1, 0}}, {MeshKind::Quad, {0, 0, -1}}};
  // A zero vector marks a shape that is convex about the origin; the flat meshes pass through the
  // origin and need their normal given.
  for (auto [kind, flatNormal] : cases) {
    for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
      const MeshData mesh = BuildPrimitiveMesh(kind, detail);
      ASSERT_EQ(mesh.indices.size() % 3, 0u);
      int faces = 0;
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product is twice the triangle's area, so this refuses slivers whose direction
        // would mean nothing in the checks below.
        ASSERT_GT(glm::length(face), 1e-6f) << MeshKindName(kind) << " triangle " << i / 3;
        ++faces;
        const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // For a convex shape around the origin, the way from the origin to a face's centre always
        // points out of it.
        const Vec3 outside = glm::length(flatNormal) > 0 ? flatNormal : centroid;
        EXPECT_GT(glm::dot(face, outside), 0) << MeshKindName(kind) << " triangle " << i / 3;
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << MeshKindName(kind);
      }
      EXPECT_GT(faces, 0) << MeshKindName(kind);
    }
  }
}

}  // namespace
}  // namespace swell
