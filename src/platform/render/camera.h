#pragma once
// Cameras, lights and the projection between the world and the screen.
// Pure math with no GL, usable headless.
//
// The world is left-handed: +x right, +y up, +z forward; a camera looks
// along its own +z with +y up. GL's eye space is right-handed and looks
// down -z, so ViewMatrix() flips z once; it is the only place that knows.
// Everything built on ViewMatrix() (ProjectionMatrix(), the renderer's
// shaders) sees ordinary GL conventions.
//
// Screen points are pixels of the viewport with the origin at the
// bottom-left and y up (touch input uses the same convention); the z of a
// screen point is the distance in world units in front of the camera,
// measured along its forward axis.
#include <array>

#include "platform/core/math.h"

namespace swell {

struct CameraParams {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, in degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Vec4 clearColour{0.19f, 0.30f, 0.47f, 1};
  // Screens narrower than this width / height ratio (0: none) keep the
  // horizontal view they would have at it: the picture grows in height, and
  // `extraViewAbove` of the added height goes above it (1: all of it, so what
  // sits low in the picture stays low; 0.5: as much above as below; up to 2,
  // beyond 1 the picture also moves down by the rest, cutting its bottom).
  float referenceAspect = 0;
  float extraViewAbove = 0.5f;
  // The sky behind everything, by the elevation of each pixel's view ray:
  // `horizonColour` (alpha 0: the clear colour) at the horizon and below,
  // deepening to `skyTopColour` higher up (SkyBlend). A sky top with alpha 0
  // means no sky: the frame is cleared with `clearColour`.
  Vec4 skyTopColour{0, 0, 0, 0};
  Vec4 horizonColour{0, 0, 0, 0};
  // Distance haze: a mesh fades towards the sky behind it (the clear colour
  // without a sky) from `fogStart` to `fogEnd` world units from the camera.
  // A `fogEnd` no further than `fogStart` means no haze.
  float fogStart = 0;
  float fogEnd = 0;

  bool HasSky() const { return skyTopColour.a > 0; }
  Vec3 HorizonColour() const { return Vec3(horizonColour.a > 0 ? horizonColour : clearColour); }
  Vec3 SkyTopColour() const { return HasSky() ? Vec3(skyTopColour) : HorizonColour(); }
  bool HasFog() const { return fogEnd > fogStart; }
};

// How far the sky has deepened from the horizon colour (0) to the top colour
// (1) along a view ray whose unit vector rises by `up` (the sine of its
// elevation; 0 and below: the horizon colour): eased in and out, full from a
// rise of kSkyTopRise (about 27 degrees up). The shaders use the same curve.
inline constexpr float kSkyTopRise = 0.45f;
float SkyBlend(float up);
// The sky's colour along a view ray (any length) of this camera; without a
// sky, the horizon colour everywhere.
Vec3 SkyColour(const CameraParams& camera, Vec3 ray);

struct LightParams {
  Vec3 direction{0.3f, -1, 0.5f};  // the way the light travels, in world space
  Vec3 colour{0.85f, 0.82f, 0.76f};
  float intensity = 1;
  // Ambient light from above and from below; normals blend between them.
  Vec3 skyColour{0.36f, 0.4f, 0.48f};
  Vec3 groundColour{0.22f, 0.2f, 0.18f};
  // Brightening of surfaces seen edge-on, which outlines shapes against the background.
  float rimStrength = 0.25f;

  // More directional lights added to the first, such as a fill light riding on
  // the camera so that whatever it looks at is lit from its side.
  struct Fill {
    Vec3 direction{0, 0, 1};  // the way the light travels
    Vec3 colour{1, 1, 1};     // already multiplied by the intensity
  };
  static constexpr int kMaxFills = 3;
  std::array<Fill, kMaxFills> fills{};
  int fillCount = 0;
  // Adds a fill light; beyond kMaxFills it is dropped and false returned.
  bool AddFill(Vec3 direction, Vec3 colour) {
    if (fillCount >= kMaxFills) return false;
    fills[fillCount++] = {direction, colour};
    return true;
  }
};

// World to GL eye space (right-handed, looking down -z).
Mat4 ViewMatrix(const CameraParams& camera);
// GL eye space to clip space for a viewport of this width / height.
Mat4 ProjectionMatrix(const CameraParams& camera, float aspect);
Mat4 ViewProjection(const CameraParams& camera, Vec2 viewportSize);

// The camera's forward (+z), right (+x) and up (+y) axes in world space.
Vec3 CameraForward(const CameraParams& camera);
Vec3 CameraRight(const CameraParams& camera);
Vec3 CameraUp(const CameraParams& camera);

// Pixel position (bottom-left origin) and depth in front of the camera of a
// world point. A point behind the camera gets a negative depth.
Vec3 WorldToScreen(const CameraParams& camera, Vec2 viewportSize, Vec3 worldPoint);
// The world point at screen pixel (x, y), `z` world units in front of the camera.
Vec3 ScreenToWorld(const CameraParams& camera, Vec2 viewportSize, Vec3 screenPoint);

}  // namespace swell
