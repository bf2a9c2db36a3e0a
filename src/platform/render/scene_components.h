#pragma once
// Scene components of the renderer: mesh renderers (a primitive and a colour),
// cameras and the directional light. They carry data only; the frame renderer
// reads them (and draws nothing headless).
#include <vector>

#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/render/primitive_mesh.h"

namespace swell {

template <class T>
class TypeBuilder;

class MeshRenderer final : public Behaviour {
 public:
  MeshKind mesh = MeshKind::Cube;
  Vec4 color{1, 1, 1, 1};

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled renderer on a live object, in order of enabling.
  static const std::vector<MeshRenderer*>& All();

  static void Describe(TypeBuilder<MeshRenderer>& t);

 private:
  friend struct EnabledRenderers;
  size_t listIndex_ = 0;  // slot in the list of enabled renderers
};

class Camera final : public Behaviour {
 public:
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1};
  // How a screen narrower than `referenceAspect` is framed (CameraParams).
  float referenceAspect = 0;
  float extraViewAbove = 0.5f;
  // The sky and the distance haze (CameraParams): a sky top with alpha 0 (the
  // default) draws no sky, a horizon with alpha 0 is the background colour,
  // and a fogEnd of 0 means no haze.
  Vec4 skyTopColor{0, 0, 0, 0};
  Vec4 horizonColor{0, 0, 0, 0};
  float fogStart = 0;
  float fogEnd = 0;

  // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  CameraParams Params() const;
  // Screen pixels have their origin at the bottom left, y up; z is the depth along the view.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Camera>& t);

 private:
  float fieldOfView_ = 60;
};

class Light final : public Behaviour {
 public:
  float intensity() const { return intensity_; }
  void SetIntensity(float value) { intensity_ = value; }
  Vec4 color{1, 0.96f, 0.9f, 1};

  // The first enabled light (the scene's sun).
  static Light* main();
  // Every enabled light, in order of enabling (the sun first).
  static const std::vector<Light*>& All();
  LightParams Params() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Light>& t);

 private:
  float intensity_ = 1;
};

void RegisterRenderTypes();

}  // namespace swell
