/*
 * Pins down the rotation conventions of the math helpers, with angles in degrees: which way yaw
 * and pitch turn, and that Euler angles and look directions survive the trip through a quaternion.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawTurnsForwardTowardsRight) {
  ExpectVecNear(EulerToQuat({0, 90, 0}) * kVec3Forward, kVec3Right);
  ExpectVecNear(EulerToQuat({-90, 0, 0}) * kVec3Forward, kVec3Up);
}

TEST(Math, EulerRoundTripsThroughQuaternion) {
  const Vec3 cases[] = {{10, 20, 30}, {0, 180, 0}, {350, 45, 5}, {80, 300, 170}, {0, 0, 0}};
  for (Vec3 e : cases) {
    const Quat q = EulerToQuat(e);
    const Quat back = EulerToQuat(QuatToEuler(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    // Comparing angles would fail for equal rotations such as 350 and -10 degrees.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectVecNear(QuatToEuler(EulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Math, LookRotationPointsForwardAxis) {
  const Vec3 dir = glm::normalize(Vec3(1, 0.5f, -2));
  ExpectVecNear(LookRotation(dir) * kVec3Forward, dir);
}

}  // namespace
}  // namespace swell
