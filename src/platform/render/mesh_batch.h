#pragma once
// The frame's opaque meshes gathered into one world-space vertex stream.
// Pure CPU work with no GL, so it is tested headless.
//
// Software GL runs vertex work and triangle set-up on the calling thread and
// pays for every vertex and triangle it is handed, culled or not; instanced
// draws cost more there than moving the vertices ourselves. So each mesh is
// culled against the view volume, given a level of detail by its height on
// screen, stripped of the triangles that face away from the camera, and only
// the vertices of the remaining triangles are moved into world space.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/primitive_mesh.h"

namespace swell {

struct BatchVertex {
  Vec3 position;    // world space
  Vec3 normal;      // world space, not normalised
  uint32_t colour;  // RGBA8, red in the lowest byte
};

class MeshBatch {
 public:
  MeshBatch();

  // Clears the batch for a frame seen by `camera` on a viewport of this size.
  void Begin(const CameraParams& camera, Vec2 viewportSize);
  // Adds a mesh; returns false when it is outside the view volume (or flat).
  bool Add(MeshKind kind, const Mat4& model, Vec4 colour);

  // Triangles wound clockwise on screen as seen by the camera.
  const std::vector<BatchVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  int AddedMeshes() const { return added_; }
  int CulledMeshes() const { return culled_; }
  // The level of detail (0 finest) the last added mesh was drawn with.
  int LastDetail() const { return lastDetail_; }

 private:
  static constexpr int kSlots = kMeshKindCount * kMeshDetailLevels;
  static int Slot(MeshKind kind, int detail);
  int DetailFor(MeshKind kind, Vec3 centre, float radius) const;

  std::array<MeshData, kSlots> meshes_{};
  std::array<std::vector<Vec3>, kSlots> faceNormals_{};  // cross(b - a, c - a) per triangle
  CameraParams camera_;
  std::array<Vec4, 6> frustum_{};
  float pixelsPerUnitAtUnitDepth_ = 1;
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<uint32_t> remap_;  // mesh vertex -> batch vertex, for the mesh being added
  int added_ = 0;
  int culled_ = 0;
  int lastDetail_ = 0;
};

}  // namespace swell
