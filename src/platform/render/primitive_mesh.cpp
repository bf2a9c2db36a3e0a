#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace swell {
namespace {

// Tessellation per level of detail: segments around y (a multiple of 4 at the
// finest and coarsest levels, so their widths are exact), rings of a sphere
// (even, so the equator is kept) and rings of each capsule hemisphere.
struct Tessellation {
  int segments, sphereRings, capRings;
};
constexpr Tessellation kTessellation[kMeshDetailLevels] = {
    {16, 10, 4}, {10, 6, 3}, {6, 4, 2}, {4, 4, 1}};

// A point of a profile revolved about y: radius, height and the normal's
// radial and vertical parts.
struct ProfilePoint {
  float radius, y, normalRadial, normalY;
};

// Revolves the profile (listed bottom to top) into rings of vertices and
// joins consecutive rings with outward-facing triangles. A point of radius
// 0 is a pole: its ring collapses to one position and the triangles that
// would have no area there are left out.
void AddRevolved(const std::vector<ProfilePoint>& profile, int segments, MeshData& mesh) {
  constexpr float kPole = 1e-5f;
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile) {
    const float radius = p.radius < kPole ? 0 : p.radius;
    for (int j = 0; j <= segments; ++j) {
      const float angle = 2 * kPi * static_cast<float>(j) / segments;
      const float c = std::cos(angle), s = std::sin(angle);
      mesh.vertices.push_back(
          {{radius * c, p.y, radius * s},
           glm::normalize(Vec3(p.normalRadial * c, p.normalY, p.normalRadial * s))});
    }
  }
  const auto ringSize = static_cast<uint32_t>(segments);
  const uint32_t stride = ringSize + 1;
  for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
    const bool lowerPole = profile[i].radius < kPole, upperPole = profile[i + 1].radius < kPole;
    for (uint32_t j = 0; j < ringSize; ++j) {
      const uint32_t a = base + i * stride + j, b = a + 1, up = a + stride, upNext = up + 1;
      if (!lowerPole) mesh.indices.insert(mesh.indices.end(), {a, up, b});
      if (!upperPole) mesh.indices.insert(mesh.indices.end(), {b, up, upNext});
    }
  }
}

// A flat disc at height y facing up (+y) or down (-y).
void AddDisc(float radius, float y, bool facingUp, int segments, MeshData& mesh) {
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  const Vec3 normal(0, facingUp ? 1 : -1, 0);
  mesh.vertices.push_back({{0, y, 0}, normal});
  for (int j = 0; j <= segments; ++j) {
    const float angle = 2 * kPi * static_cast<float>(j) / segments;
    mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    const uint32_t p = centre + 1 + j, next = p + 1;
    if (facingUp) {
      mesh.indices.insert(mesh.indices.end(), {centre, next, p});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, p, next});
    }
  }
}

// A rectangle centred at `centre` spanning `u` and `v`; its normal is cross(u, v).
void AddQuad(Vec3 centre, Vec3 u, Vec3 v, MeshData& mesh) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  const Vec3 normal = glm::normalize(glm::cross(u, v));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      mesh.vertices.push_back({centre + (x - 0.5f) * u + (y - 0.5f) * v, normal});
    }
  }
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
}

// Quarter circle of a hemisphere from its equator (t = 0) to its pole (t = 1).
void AddHemisphereProfile(float centreY, bool top, int rings, std::vector<ProfilePoint>& out) {
  for (int k = 0; k <= rings; ++k) {
    const float t = static_cast<float>(top ? k : rings - k) / rings;
    const float angle = t * kPi / 2 * (top ? 1 : -1);
    out.push_back({0.5f * std::cos(angle), centreY + 0.5f * std::sin(angle), std::cos(angle),
                   std::sin(angle)});
  }
}

MeshData BuildCube() {
  MeshData mesh;
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  AddQuad(0.5f * x, y, z, mesh);
  AddQuad(-0.5f * x, z, y, mesh);
  AddQuad(0.5f * y, z, x, mesh);
  AddQuad(-0.5f * y, x, z, mesh);
  AddQuad(0.5f * z, x, y, mesh);
  AddQuad(-0.5f * z, y, x, mesh);
  return mesh;
}

MeshData BuildSphere(const Tessellation& t) {
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= t.sphereRings; ++k) {
    const float angle = -kPi / 2 + kPi * static_cast<float>(k) / t.sphereRings;
    profile.push_back(
        {0.5f * std::cos(angle), 0.5f * std::sin(angle), std::cos(angle), std::sin(angle)});
  }
  MeshData mesh;
  AddRevolved(profile, t.segments, mesh);
  return mesh;
}

MeshData BuildCapsule(const Tessellation& t) {
  std::vector<ProfilePoint> profile;
  AddHemisphereProfile(-0.5f, false, t.capRings, profile);
  AddHemisphereProfile(0.5f, true, t.capRings, profile);
  MeshData mesh;
  AddRevolved(profile, t.segments, mesh);
  return mesh;
}

MeshData BuildCylinder(const Tessellation& t) {
  MeshData mesh;
  AddRevolved({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, t.segments, mesh);
  AddDisc(0.5f, 1, true, t.segments, mesh);
  AddDisc(0.5f, -1, false, t.segments, mesh);
  return mesh;
}

MeshData BuildPlane() {
  constexpr int kCells = 10;
  MeshData mesh;
  for (int k = 0; k <= kCells; ++k) {
    for (int i = 0; i <= kCells; ++i) {
      mesh.vertices.push_back({{i - 5.0f, 0, k - 5.0f}, {0, 1, 0}});
    }
  }
  const uint32_t stride = kCells + 1;
  for (uint32_t k = 0; k < kCells; ++k) {
    for (uint32_t i = 0; i < kCells; ++i) {
      const uint32_t a = k * stride + i, right = a + 1, far = a + stride, farRight = far + 1;
      mesh.indices.insert(mesh.indices.end(), {a, far, right, far, farRight, right});
    }
  }
  return mesh;
}

}  // namespace

const char* MeshKindName(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube:
      return "Cube";
    case MeshKind::Sphere:
      return "Sphere";
    case MeshKind::Capsule:
      return "Capsule";
    case MeshKind::Cylinder:
      return "Cylinder";
    case MeshKind::Plane:
      return "Plane";
    case MeshKind::Quad:
      return "Quad";
  }
  return "Cube";
}

bool HasDetailLevels(MeshKind kind) {
  return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

float BoundingRadius(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube:
      return 0.8660254f;  // half the diagonal
    case MeshKind::Sphere:
      return 0.5f;
    case MeshKind::Capsule:
      return 1;
    case MeshKind::Cylinder:
      return 1.118034f;
    case MeshKind::Plane:
      return 7.0710678f;
    case MeshKind::Quad:
      return 0.7071068f;
  }
  return 1;
}

MeshData BuildPrimitiveMesh(MeshKind kind, int detail) {
  const Tessellation& t = kTessellation[std::clamp(detail, 0, kMeshDetailLevels - 1)];
  switch (kind) {
    case MeshKind::Cube:
      return BuildCube();
    case MeshKind::Sphere:
      return BuildSphere(t);
    case MeshKind::Capsule:
      return BuildCapsule(t);
    case MeshKind::Cylinder:
      return BuildCylinder(t);
    case MeshKind::Plane:
      return BuildPlane();
    case MeshKind::Quad: {
      MeshData mesh;
      AddQuad({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, mesh);
      return mesh;
    }
  }
  return BuildCube();
}

}  // namespace swell
