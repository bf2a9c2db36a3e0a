/*
 * Turns the meshes of a frame into one indexed world-space triangle stream. The constructor builds
 * the local geometry and face normals once; Begin then fixes the camera, frustum planes and pixel
 * scale that Add reads, so it has to come before a frame's first Add. Add rejects what lies
 * outside, chooses a detail level and appends the camera-facing triangles, using the scratch table
 * remap_ to share vertices within a mesh.
 */
#include "platform/render/mesh_batch.h"

#include <algorithm>
#include <cmath>

namespace swell {
namespace {

// Screen heights (in pixels) above which a curved mesh uses levels 0, 1 and 2.
constexpr float kDetailPixels[kMeshDetailLevels - 1] = {200, 80, 32};

// Planes (normal towards the inside, normalised) of the view volume of a
// GL view-projection matrix.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  // glm indexes by column first, so a row is gathered across the columns. A clip-space point is
  // inside when x, y and z lie between -w and w; x <= w, for one, becomes dot(row3 - row0, p) >=
  // 0.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<Vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                row3 - row1, row3 + row2, row3 - row2};
  // With unit normals, the plane distance computed in Add is in world units and can be compared
  // with a radius.
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  return planes;
}

// Colour (1, 0.2, 0, 1) gives the bytes 255, 51, 0, 255 and packs to 0xFF0033FF.
uint32_t PackColour(Vec4 c) {
  const glm::u8vec4 bytes(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
  return static_cast<uint32_t>(bytes.r) | static_cast<uint32_t>(bytes.g) << 8 |
         static_cast<uint32_t>(bytes.b) << 16 | static_cast<uint32_t>(bytes.a) << 24;
}

}  // namespace

int MeshBatch::Slot(MeshKind kind, int detail) {
  return static_cast<int>(kind) * kMeshDetailLevels + detail;
}

MeshBatch::MeshBatch() {
  for (int k = 0; k < kMeshKindCount; ++k) {
    const auto kind = static_cast<MeshKind>(k);
    const int levels = HasDetailLevels(kind) ? kMeshDetailLevels : 1;
    for (int detail = 0; detail < levels; ++detail) {
      MeshData& mesh = meshes_[Slot(kind, detail)];
      mesh = BuildPrimitiveMesh(kind, detail);
      auto& normals = faceNormals_[Slot(kind, detail)];
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        normals.push_back(glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a,
                                     mesh.vertices[mesh.indices[i + 2]].position - a));
      }
    }
  }
}

void MeshBatch::Begin(const CameraParams& camera, Vec2 viewportSize) {
  camera_ = camera;
  frustum_ = FrustumPlanes(ViewProjection(camera, viewportSize));
  pixelsPerUnitAtUnitDepth_ = viewportSize.y / (2 * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad));
  vertices_.clear();
  indices_.clear();
  added_ = 0;
  culled_ = 0;
}

// With 300 pixels per unit at depth 1, a radius of 0.5 at depth 10 spans 2 * 0.5 * 300 / 10 = 30
// pixels, which is below all three limits and gives level 3. The depth is held at nearClip or
// more, so a centre beside or behind the camera does not lead to a zero or negative size.
int MeshBatch::DetailFor(MeshKind kind, Vec3 centre, float radius) const {
  if (!HasDetailLevels(kind)) return 0;
  const float depth =
      std::max(glm::dot(centre - camera_.position, CameraForward(camera_)), camera_.nearClip);
  const float pixels = 2 * radius * pixelsPerUnitAtUnitDepth_ / depth;
  int detail = 0;
  while (detail < kMeshDetailLevels - 1 && pixels <= kDetailPixels[detail]) ++detail;
  return detail;
}

bool MeshBatch::Add(MeshKind kind, const Mat4& model, Vec4 colour) {
  if (static_cast<int>(kind) < 0 || static_cast<int>(kind) >= kMeshKindCount) return false;
  const glm::mat3 linear(model);
  const float determinant = glm::determinant(linear);
  const Vec3 centre(model[3]);
  const float radius =
      BoundingRadius(kind) *
      std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  bool outside = std::abs(determinant) < 1e-12f;  // squashed flat: nothing to see
  for (const Vec4& plane : frustum_) {
    outside = outside || glm::dot(Vec3(plane), centre) + plane.w < -radius;
  }
  if (outside) {
    ++culled_;
    return false;
  }
  lastDetail_ = DetailFor(kind, centre, radius);
  const int slot = Slot(kind, lastDetail_);
  const MeshData& mesh = meshes_[slot];
  const std::vector<Vec3>& faceNormals = faceNormals_[slot];

  // The facing test runs in the mesh's own space, where it is exact for any
  // affine transform. A mirroring transform turns the winding over, so its
  // triangles are emitted reversed to stay clockwise on screen.
  const bool mirrored = determinant < 0;
  const Vec3 eye(glm::inverse(model) * Vec4(camera_.position, 1));
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const uint32_t packed = PackColour(colour);
  constexpr uint32_t kUnsent = ~0u;
  remap_.assign(mesh.vertices.size(), kUnsent);
  // Moves a vertex the first time a kept triangle uses it and afterwards only repeats its batch
  // index.
  auto send = [&](uint32_t index) {
    if (remap_[index] == kUnsent) {
      const MeshVertex& v = mesh.vertices[index];
      remap_[index] = static_cast<uint32_t>(vertices_.size());
      vertices_.push_back({Vec3(model * Vec4(v.position, 1)), normalMatrix * v.normal, packed});
    }
    indices_.push_back(remap_[index]);
  };
  for (size_t t = 0; t < faceNormals.size(); ++t) {
    const uint32_t* corner = &mesh.indices[t * 3];
    if (glm::dot(faceNormals[t], eye - mesh.vertices[corner[0]].position) <= 0) continue;
    send(corner[0]);
    send(corner[mirrored ? 2 : 1]);
    send(corner[mirrored ? 1 : 2]);
  }
  ++added_;
  return true;
}

}  // namespace swell
