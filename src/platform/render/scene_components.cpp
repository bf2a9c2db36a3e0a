/*
 * Keeps process-wide lists of the enabled mesh renderers, cameras and lights, and copies camera
 * and light components into plain parameter structs. OnEnable adds a component and OnDisable takes
 * it out, so the two calls must pair up: the lists hold bare pointers and own nothing. The main()
 * lookups depend on the order of those lists. The Describe functions and RegisterRenderTypes make
 * the same components known to the type registry by name.
 */
#include "platform/render/scene_components.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/gap_list.h"
#include "platform/core/number_text.h"
#include "platform/core/registration.h"
#include "platform/core/screen.h"

namespace swell {

// Enabled renderers in order of enabling: disabling one of tens of thousands
// must not cost a pass over all of them.
struct EnabledRenderers {
  // MeshRenderer befriends this struct, which is what lets the template argument name the private
  // listIndex_. The list is built on first use.
  static GapList<MeshRenderer*, &MeshRenderer::listIndex_>& List() {
    static GapList<MeshRenderer*, &MeshRenderer::listIndex_> list;
    return list;
  }
};

namespace {
std::vector<Camera*> g_cameras;
std::vector<Light*> g_lights;

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  // Keeps the order of the rest, so when the first light is disabled the next oldest becomes
  // Light::main(). An item that is not listed changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void MeshRenderer::OnEnable() {
  EnabledRenderers::List().Add(this);
}
void MeshRenderer::OnDisable() {
  EnabledRenderers::List().Take(*this);
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
  return EnabledRenderers::List().Items();
}

void Camera::OnEnable() {
  g_cameras.push_back(this);
}
void Camera::OnDisable() {
  Remove(g_cameras, this);
}

// The tag is compared on each call, so a retagged camera counts from the next call on. With A
// untagged and B tagged, B wins even if A was enabled first. Null when no camera is enabled.
Camera* Camera::main() {
  for (Camera* c : g_cameras) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return g_cameras.empty() ? nullptr : g_cameras.front();
}

CameraParams Camera::Params() const {
  CameraParams p;
  p.position = transform().position();
  p.rotation = transform().rotation();
  p.fieldOfView = fieldOfView_;
  p.nearClip = nearClipPlane;
  p.farClip = farClipPlane;
  p.clearColour = backgroundColor;
  p.referenceAspect = referenceAspect;
  p.extraViewAbove = extraViewAbove;
  p.skyTopColour = skyTopColor;
  p.horizonColour = horizonColor;
  p.fogStart = fogStart;
  p.fogEnd = fogEnd;
  return p;
}

// Uses the screen size at the time of the call, so a stored result goes stale after a resize.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreen(Params(), Vec2(Screen::width(), Screen::height()), world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ScreenToWorld(Params(), Vec2(Screen::width(), Screen::height()), screen);
}

void Light::OnEnable() {
  g_lights.push_back(this);
}
void Light::OnDisable() {
  Remove(g_lights, this);
}
Light* Light::main() {
  return g_lights.empty() ? nullptr : g_lights.front();
}

const std::vector<Light*>& Light::All() {
  return g_lights;
}

LightParams Light::Params() const {
  LightParams p;
  p.direction = transform().forward();
  // Drops the alpha; brightness travels separately as the intensity.
  p.colour = Vec3(color);
  p.intensity = intensity_;
  return p;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color);
}
namespace {
// An empty text means the value is accepted. NaN fails the comparison and so is reported too.
std::string FogStartProblem(const Camera& c) {
  if (c.fogStart >= 0) return {};
  return "expected a distance of 0 or more, found " + ShortestText(c.fogStart);
}
// With fogStart 20, a fogEnd of 60 or 0 passes, while 20 is refused because the haze would have no
// depth.
std::string FogEndProblem(const Camera& c) {
  if (c.fogEnd == 0 || c.fogEnd > c.fogStart) return {};
  return "expected 0 (no haze) or a distance beyond fogStart (" + ShortestText(c.fogStart) +
         "), found " + ShortestText(c.fogEnd);
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("referenceAspect", &Camera::referenceAspect)
      .Field("extraViewAbove", &Camera::extraViewAbove)
      .Field("skyTopColor", &Camera::skyTopColor)
      .Field("horizonColor", &Camera::horizonColor)
      .Field("fogStart", &Camera::fogStart)
      .Field("fogEnd", &Camera::fogEnd)
      .Check("fogStart", FogStartProblem)
      .Check("fogEnd", FogEndProblem);
}
void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("intensity", &Light::intensity_).Field("color", &Light::color);
}

void RegisterRenderTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<MeshRenderer, Behaviour>("MeshRenderer");
  r.Add<Camera, Behaviour>("Camera");
  r.Add<Light, Behaviour>("Light");
  // The numbers are written by hand and must stay equal to MeshKind's values.
  r.AddEnum<MeshKind>(
      {{"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});
}

}  // namespace swell
