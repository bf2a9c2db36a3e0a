/*
 * Builds view and projection matrices from plain camera parameters and uses them to convert points
 * between world and viewport pixels, with a separate sky gradient driven by a ray's elevation.
 * Both conversions go through ViewProjection, so a point sent to the screen and back by the same
 * camera and viewport returns to its start, within rounding. Nothing is cached: each call
 * recomputes its matrices.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace swell {
namespace {

// An empty viewport height yields 1, avoiding a division by zero.
float Aspect(Vec2 viewport) {
  return viewport.y > 0 ? viewport.x / viewport.y : 1;
}

}  // namespace

Mat4 ViewMatrix(const CameraParams& camera) {
  const Mat4 cameraToWorld =
      glm::translate(Mat4(1), camera.position) * glm::mat4_cast(glm::normalize(camera.rotation));
  // Our camera looks along +z in a left-handed world; GL eye space looks down -z.
  const Mat4 flipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
  // The flip must come after the inverse: a point 5 units ahead first becomes z = 5 in camera
  // space, then -5.
  return flipZ * glm::inverse(cameraToWorld);
}

Mat4 ProjectionMatrix(const CameraParams& camera, float aspect) {
  if (camera.referenceAspect <= 0 || aspect >= camera.referenceAspect || aspect <= 0) {
    return glm::perspective(camera.fieldOfView * kDeg2Rad, aspect, camera.nearClip, camera.farClip);
  }
  // Half extents at unit depth: the reference picture's, and the taller one's.
  const float reference = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
  const float half = reference * camera.referenceAspect / aspect;
  const float above = std::clamp(camera.extraViewAbove, 0.0f, 2.0f);
  // With a 90 degree field of view, reference aspect 1 and aspect 0.5, reference is 1 and half is
  // 2. An `above` of 1 spans -1 to 3, 0.5 spans -2 to 2; the width stays -1 to 1.
  const float bottom = -reference - 2 * (half - reference) * (1 - above);
  const float right = half * aspect;
  const float n = camera.nearClip;
  return glm::frustum(-right * n, right * n, bottom * n, (bottom + 2 * half) * n, n,
                      camera.farClip);
}

Mat4 ViewProjection(const CameraParams& camera, Vec2 viewportSize) {
  return ProjectionMatrix(camera, Aspect(viewportSize)) * ViewMatrix(camera);
}

Vec3 CameraForward(const CameraParams& camera) {
  return glm::normalize(camera.rotation) * kVec3Forward;
}
Vec3 CameraRight(const CameraParams& camera) {
  return glm::normalize(camera.rotation) * kVec3Right;
}
Vec3 CameraUp(const CameraParams& camera) {
  return glm::normalize(camera.rotation) * kVec3Up;
}

float SkyBlend(float up) {
  // A rise of 0.225 gives t = 0.5 and blend 0.5; half that rise gives only about 0.16.
  const float t = std::clamp(up * (1 / kSkyTopRise), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Vec3 SkyColour(const CameraParams& camera, Vec3 ray) {
  const float length = glm::length(ray);
  // A zero-length ray counts as level.
  const float up = length > 0 ? ray.y / length : 0;
  return glm::mix(camera.HorizonColour(), camera.SkyTopColour(), SkyBlend(up));
}

Vec3 WorldToScreen(const CameraParams& camera, Vec2 viewportSize, Vec3 worldPoint) {
  const Vec4 clip = ViewProjection(camera, viewportSize) * Vec4(worldPoint, 1);
  const float depth = glm::dot(worldPoint - camera.position, CameraForward(camera));
  // clip.w is the eye-space depth; guard the camera plane itself.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Behind the camera w is negative, which mirrors x and y, so check the returned depth's sign
  // before using the pixel.
  const Vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * viewportSize.x, (ndc.y * 0.5f + 0.5f) * viewportSize.y, depth};
}

Vec3 ScreenToWorld(const CameraParams& camera, Vec2 viewportSize, Vec3 screenPoint) {
  const Vec2 ndc(viewportSize.x > 0 ? screenPoint.x / viewportSize.x * 2 - 1 : 0,
                 viewportSize.y > 0 ? screenPoint.y / viewportSize.y * 2 - 1 : 0);
  // Un-project a point of the pixel's ray, then walk the ray to the wanted depth.
  const Mat4 inverse = glm::inverse(ViewProjection(camera, viewportSize));
  const Vec4 onNear = inverse * Vec4(ndc, -1, 1);
  const Vec3 direction = Vec3(onNear) / onNear.w - camera.position;
  const float along = glm::dot(direction, CameraForward(camera));
  if (std::abs(along) < 1e-12f) return camera.position;
  // `direction` is not unit length; dividing by its forward part makes the depth exactly z, even
  // for off-centre pixels.
  return camera.position + direction * (screenPoint.z / along);
}

}  // namespace swell
