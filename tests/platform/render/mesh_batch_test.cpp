/*
 * Checks which triangles a mesh batch sends for drawing, in what winding, at what level of detail
 * and in what colour. Begin sets the camera and viewport and starts afresh; each Add then either
 * appends one mesh or returns false. LastDetail describes the latest Add, so it must be read
 * before another mesh follows.
 */
#include "platform/render/mesh_batch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace swell {
namespace {

constexpr Vec2 kPortrait{540, 960};

CameraParams LookingAtOrigin(Vec3 eye) {
  CameraParams camera;
  camera.position = eye;
  // The eye must not be at the origin, where there would be no direction to look in; the random
  // eyes keep z at -1 or below.
  camera.rotation = LookRotation(-eye);
  return camera;
}

int FrontFacingInWorld(const MeshData& mesh, const Mat4& model, Vec3 eye) {
  // A negative determinant means that the model mirrors the mesh and reverses its winding, so the
  // sign that marks a front face flips too.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  int count = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a(model * Vec4(mesh.vertices[mesh.indices[i]].position, 1));
    const Vec3 b(model * Vec4(mesh.vertices[mesh.indices[i + 1]].position, 1));
    const Vec3 c(model * Vec4(mesh.vertices[mesh.indices[i + 2]].position, 1));
    const float facing = glm::dot(glm::cross(b - a, c - a), eye - a);
    if (mirrored ? facing < 0 : facing > 0) ++count;
  }
  return count;
}

TEST(MeshBatch, SendsExactlyTheTrianglesFacingTheCameraWoundForGl) {
  // The fixed seed gives the same meshes on each run with a given library, so a failing round
  // number can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Capsule,
                            MeshKind::Cylinder};
  MeshBatch batch;
  for (int round = 0; round < 200; ++round) {
    const Vec3 eye(unit(random) * 6, unit(random) * 6, -4 - unit(random) * 3);
    const CameraParams camera = LookingAtOrigin(eye);
    Vec3 scale(0.3f + std::abs(unit(random)), 0.3f + std::abs(unit(random)),
               0.3f + std::abs(unit(random)));
    // Three and four share no factor, so over twelve rounds each of the four kinds is drawn both
    // mirrored and plain.
    if (round % 3 == 0) scale.x = -scale.x;  // mirrored
    const Mat4 model =
        glm::translate(Mat4(1), Vec3(unit(random), unit(random), unit(random)) * 0.5f) *
        glm::mat4_cast(EulerToQuat(Vec3(unit(random), unit(random), unit(random)) * 180.0f)) *
        glm::scale(Mat4(1), scale);
    const MeshKind kind = kinds[round % 4];
    batch.Begin(camera, kPortrait);
    ASSERT_TRUE(batch.Add(kind, model, {1, 0, 0, 1}));
    // The reference mesh has to be built at the level the batch chose, or the triangle counts
    // would not be comparable.
    const MeshData mesh = BuildPrimitiveMesh(kind, batch.LastDetail());
    const auto& v = batch.Vertices();
    const auto& idx = batch.Indices();
    ASSERT_EQ(static_cast<int>(idx.size() / 3), FrontFacingInWorld(mesh, model, eye))
        << MeshKindName(kind) << " round " << round;
    for (size_t i = 0; i < idx.size(); i += 3) {
      const BatchVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // Outward winding towards the eye (clockwise on screen), normals on the same side.
      ASSERT_GT(glm::dot(face, eye - a.position), 0) << MeshKindName(kind) << " round " << round;
      ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << MeshKindName(kind);
    }
    EXPECT_LE(v.size(), mesh.vertices.size()) << "only vertices of sent triangles";
  }
}

TEST(MeshBatch, MeshesOutsideTheViewAreCulled) {
  MeshBatch batch;
  CameraParams camera;  // at the origin looking along +z
  batch.Begin(camera, kPortrait);
  const std::pair<Vec3, bool> cases[] = {
      {{0, 0, 5}, true},     {{0, 0, -5}, false}, {{50, 0, 5}, false},
      {{0, 0, 2000}, false}, {{0, 30, 5}, false}, {{1.9f, 0, 5}, true},  // straddles the right edge
  };
  for (auto [position, visible] : cases) {
    EXPECT_EQ(batch.Add(MeshKind::Sphere, glm::translate(Mat4(1), position), {1, 1, 1, 1}), visible)
        << position.x << "," << position.y << "," << position.z;
  }
  // Two of the six cases are visible. The counts are checked before the flat cube is tried, so it
  // plays no part in them.
  EXPECT_EQ(batch.AddedMeshes(), 2);
  EXPECT_EQ(batch.CulledMeshes(), 4);
  EXPECT_FALSE(batch.Add(MeshKind::Cube, glm::scale(Mat4(1), Vec3(1, 0, 1)), {1, 1, 1, 1}))
      << "a mesh squashed flat has nothing to draw";
}

TEST(MeshBatch, CurvedMeshesGetCoarserWithDistanceAndKeepTheirColour) {
  MeshBatch batch;
  CameraParams camera;
  batch.Begin(camera, kPortrait);
  int previous = 0;
  for (float z : {1.5f, 4.0f, 10.0f, 30.0f, 100.0f, 400.0f}) {
    ASSERT_TRUE(batch.Add(MeshKind::Capsule, glm::translate(Mat4(1), Vec3(0, 0, z)), {1, 1, 1, 1}));
    // A higher level is a coarser mesh. The level may stay the same between distances but must not
    // drop, and the farthest capsule has to reach the last one.
    EXPECT_GE(batch.LastDetail(), previous) << z;
    previous = batch.LastDetail();
  }
  EXPECT_EQ(previous, kMeshDetailLevels - 1);
  // Starting again drops the white capsules, so the first vertex checked below belongs to the new
  // mesh.
  batch.Begin(camera, kPortrait);
  batch.Add(MeshKind::Capsule, glm::translate(Mat4(1), Vec3(0, 0, 1.5f)), {1, 0.5f, 0, 0.25f});
  EXPECT_EQ(batch.LastDetail(), 0);
  ASSERT_FALSE(batch.Vertices().empty());
  // Each channel is scaled to 255 and rounded: red 1 gives FF, green 0.5 gives 80, blue 0 gives 00
  // and alpha 0.25 gives 40.
  EXPECT_EQ(batch.Vertices()[0].colour, 0x40'00'80'FFu);  // RGBA8, red in the lowest byte
  batch.Add(MeshKind::Cube, glm::translate(Mat4(1), Vec3(0, 0, 900)), {1, 1, 1, 1});
  EXPECT_EQ(batch.LastDetail(), 0) << "cubes have one level";
}

}  // namespace
}  // namespace swell
