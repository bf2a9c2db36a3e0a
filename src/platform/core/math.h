#pragma once
// Vector and rotation types of the engine, and the conventions around them.
//
// World axes are left-handed: +x right, +y up, +z forward. Rotations compose
// exactly as GLM's quaternion arithmetic does (rotating +z by +90 degrees about
// +y gives +x), so only the renderer needs to know about handedness.
// Euler angles are in degrees and applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace swell {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kVec3Zero{0, 0, 0};
inline constexpr Vec3 kVec3One{1, 1, 1};
inline constexpr Vec3 kVec3Up{0, 1, 0};
inline constexpr Vec3 kVec3Right{1, 0, 0};
inline constexpr Vec3 kVec3Forward{0, 0, 1};
inline const Quat kQuatIdentity{1, 0, 0, 0};

// Rotation from Euler angles in degrees (z, then x, then y).
Quat EulerToQuat(Vec3 degrees);
// One of the turns that EulerToQuat composes: EulerToQuat(d) is exactly
// AxisTurn(d.y, kVec3Up) * AxisTurn(d.x, kVec3Right) * AxisTurn(d.z, kVec3Forward),
// for callers that keep the turns of angles that did not change.
Quat AxisTurn(float degrees, Vec3 axis);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 QuatToEuler(Quat q);
// Rotation whose +z points along `forward` and whose +y leans towards `up`.
Quat LookRotation(Vec3 forward, Vec3 up = kVec3Up);

// Float comparison as game code means it: equal within a few ulps of the larger magnitude.
bool Approximately(float a, float b);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);

}  // namespace swell
