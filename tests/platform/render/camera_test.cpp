#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

constexpr Vec2 kPortrait{540, 960};

void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

CameraParams CameraAt(Vec3 position, Vec3 euler, float fov = 60) {
  CameraParams camera;
  camera.position = position;
  camera.rotation = EulerToQuat(euler);
  camera.fieldOfView = fov;
  return camera;
}

TEST(Camera, HandednessRightIsRightUpIsUpForwardIsFarther) {
  const CameraParams camera = CameraAt({0, 0, 0}, {0, 0, 0});
  // The centre of a 540 by 960 view is (270, 480), and the third value is simply the 5 units in
  // front of the camera.
  ExpectNear(WorldToScreen(camera, kPortrait, {0, 0, 5}), {270, 480, 5}, 1e-3f, "centre");
  EXPECT_GT(WorldToScreen(camera, kPortrait, {1, 0, 5}).x, 270);
  EXPECT_LT(WorldToScreen(camera, kPortrait, {-1, 0, 5}).x, 270);
  EXPECT_GT(WorldToScreen(camera, kPortrait, {0, 1, 5}).y, 480);  // origin bottom-left
  // Farther along +z: larger depth, and larger GL depth after projection.
  const Mat4 vp = ViewProjection(camera, kPortrait);
  const Vec4 nearClip = vp * Vec4(0, 0, 2, 1), farClip = vp * Vec4(0, 0, 20, 1);
  EXPECT_LT(nearClip.z / nearClip.w, farClip.z / farClip.w);
  EXPECT_GT(nearClip.w, 0);
  // A point behind the camera gets a negative z, which is how a caller can tell it from one in
  // front.
  EXPECT_LT(WorldToScreen(camera, kPortrait, {0, 0, -5}).z, 0) << "behind the camera";
}

TEST(Camera, TurnedCameraLooksAlongItsOwnForward) {
  // Turned 90 degrees about y, the camera looks along world +x; world -z is on its right.
  const CameraParams camera = CameraAt({1, 2, 3}, {0, 90, 0});
  ExpectNear(WorldToScreen(camera, kPortrait, {11, 2, 3}), {270, 480, 10}, 1e-3f, "ahead");
  EXPECT_GT(WorldToScreen(camera, kPortrait, {11, 2, 2}).x, 270);
  // Pitched down 30 degrees, a point below the horizon sits on the screen centre.
  const CameraParams down = CameraAt({0, 10, 0}, {30, 0, 0});
  // The point is 8 along the pitched forward axis, so its height is 10 - 8 * sin(30) = 6. The
  // centre check alone would pass for either sign of pitch; the height check below is what proves
  // that a positive x angle looks down.
  const Vec3 ahead = down.position + EulerToQuat({30, 0, 0}) * Vec3(0, 0, 8);
  ExpectNear(WorldToScreen(down, kPortrait, ahead), {270, 480, 8}, 1e-3f, "pitched");
  EXPECT_LT(ahead.y, 10);
}

TEST(Camera, FieldOfViewIsVerticalAndSpansTheViewportHeight) {
  for (float fov : {30.0f, 60.0f, 90.0f}) {
    const CameraParams camera = CameraAt({0, 0, 0}, {0, 0, 0}, fov);
    const float half = std::tan(fov * 0.5f * kDeg2Rad);
    // At depth 4 the view's half height is 4 * tan(fov / 2). For 90 degrees that is 4, so the
    // point (0, 4, 4) lands on the top edge, y 960.
    const Vec3 top = WorldToScreen(camera, kPortrait, {0, half * 4, 4});
    EXPECT_NEAR(top.y, 960, 1e-2f) << fov;
    // Horizontally the aspect ratio scales the same angle.
    const Vec3 side = WorldToScreen(camera, kPortrait, {half * 4 * (540.0f / 960), 0, 4});
    EXPECT_NEAR(side.x, 540, 1e-2f) << fov;
  }
}

// A screen narrower than the reference keeps the reference's horizontal view
// and grows upwards (all of the added height above with extraViewAbove 1,
// half of it with 0.5); a wider screen is framed as without a reference.
TEST(Camera, TallScreensKeepTheReferenceWidthAndGrowAsAsked) {
  const Vec2 tall{1080, 2340};
  const float ref = 540.0f / 960;
  CameraParams camera = CameraAt({0, 0, 0}, {0, 0, 0}, 60);
  camera.referenceAspect = ref;
  const float half = std::tan(30 * kDeg2Rad);
  const float halfWidth = half * ref;
  struct Case {
    float above;
    float bottomY;  // screen y of the reference picture's bottom edge
  };
  const float grown = 2340 - 1080 / ref;  // pixels the picture grew by
  for (const Case c : {Case{1, 0}, Case{0.5f, grown * 0.5f}, Case{0, grown}}) {
    camera.extraViewAbove = c.above;
    EXPECT_NEAR(WorldToScreen(camera, tall, {halfWidth * 4, 0, 4}).x, 1080, 1e-2f) << c.above;
    EXPECT_NEAR(WorldToScreen(camera, tall, {0, -half * 4, 4}).y, c.bottomY, 0.05f) << c.above;
    const Vec3 back = ScreenToWorld(camera, tall, {300, 700, 9});
    ExpectNear(WorldToScreen(camera, tall, back), {300, 700, 9}, 0.05f, "round trip");
  }
  // Wider than the reference: the vertical field of view as ever.
  EXPECT_NEAR(WorldToScreen(camera, {1280, 720}, {0, half * 4, 4}).y, 720, 1e-2f);
}

TEST(Camera, ScreenToWorldInvertsWorldToScreen) {
  const CameraParams cameras[] = {
      CameraAt({0, 0, 0}, {0, 0, 0}), CameraAt({3, 7, -12}, {25, 10, 0}, 45),
      CameraAt({-40, 2, 300}, {5, 200, 15}, 70), CameraAt({0, 5, -8}, {20, 0, 0}, 90)};
  const Vec2 viewports[] = {kPortrait, {1920, 1080}, {1, 1}};
  const Vec3 screenPoints[] = {{0, 0, 1}, {270, 480, 10}, {540, 960, 0.5f}, {13.5f, 700, 250}};
  for (const CameraParams& camera : cameras) {
    for (Vec2 viewport : viewports) {
      for (Vec3 s : screenPoints) {
        // The points are written for a 540 by 960 view and rescaled to each viewport, so they keep
        // their relative place: (270, 480) becomes (960, 540) at 1920 by 1080. Depth is left
        // alone.
        const Vec3 scaled(s.x / 540 * viewport.x, s.y / 960 * viewport.y, s.z);
        const Vec3 world = ScreenToWorld(camera, viewport, scaled);
        const Vec3 back = WorldToScreen(camera, viewport, world);
        // The tolerance follows the longer side, giving 1.92 pixels for the portrait view but only
        // 0.002 for the 1 by 1 one.
        const float pixelTolerance = 2e-3f * std::max(viewport.x, viewport.y);
        EXPECT_NEAR(back.x, scaled.x, pixelTolerance);
        EXPECT_NEAR(back.y, scaled.y, pixelTolerance);
        EXPECT_NEAR(back.z, scaled.z, 1e-3f * scaled.z);
        // Depth is measured along the forward axis, not as straight-line distance. The round trip
        // could not show this, since two conversions sharing another measure would still cancel
        // out.
        EXPECT_NEAR(glm::dot(world - camera.position, CameraForward(camera)), scaled.z,
                    1e-3f * scaled.z);
      }
    }
  }
}

TEST(Camera, WorldPointsRoundTripThroughTheScreen) {
  const CameraParams camera = CameraAt({0, 4, -10}, {15, 0, 0});
  const Vec3 points[] = {{0, 0, 0}, {2.5f, 1, 20}, {-2.5f, 0, 100}, {0.3f, 3.9f, -9}};
  for (Vec3 p : points) {
    const Vec3 back = ScreenToWorld(camera, kPortrait, WorldToScreen(camera, kPortrait, p));
    // The allowed error grows with distance from the camera, and the floor of 1 keeps it from
    // shrinking below 0.002 for close points.
    ExpectNear(back, p, 2e-3f * std::max(1.0f, glm::length(p - camera.position)), "point");
  }
}

}  // namespace
}  // namespace swell
