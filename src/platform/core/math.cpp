/*
 * Converts between Euler angles, quaternions and look directions, and adds small float helpers.
 * QuatToEuler undoes the turn order that EulerToQuat composes, giving an equivalent rotation but
 * not necessarily the angles first passed in.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace swell {

Quat AxisTurn(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDeg2Rad, axis);
}

Quat EulerToQuat(Vec3 d) {
  return AxisTurn(d.y, kVec3Up) * AxisTurn(d.x, kVec3Right) * AxisTurn(d.z, kVec3Forward);
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added; this brings it back to
  // 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 QuatToEuler(Quat q) {
  q = glm::normalize(q);
  // Rotation matrix R = Ry * Rx * Rz; solve for x first from the (1,2) element.
  const glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.9999f) {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the roll into y.
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return kQuatIdentity;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so another axis stands in: looking
  // along +y uses +z.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(0, 1, 0) : Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

bool Approximately(float a, float b) {
  // The fixed floor, about 9.5e-7, keeps comparisons near zero from demanding almost exact
  // equality.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp(t, 0, 1);
}

}  // namespace swell
