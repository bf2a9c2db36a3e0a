#include "app/frame_renderer.h"

#include "platform/core/game_object.h"
#include "platform/fx/effects_system.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/scene_components.h"
#include "platform/render/screen_capture.h"

namespace swell {

struct FrameRenderer::UiState {};

FrameRenderer::FrameRenderer(Renderer& renderer, std::string screenshotFolder)
    : renderer_(renderer), screenshotFolder_(std::move(screenshotFolder)), ui_(std::make_unique<UiState>()) {
  ScreenCapture::SetEnabled(true);
}

FrameRenderer::~FrameRenderer() { ScreenCapture::SetEnabled(false); }

void FrameRenderer::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  DrawScene();
  DrawEffects();
  DrawUi();
  renderer_.EndFrame();
  for (const std::string& name : ScreenCapture::TakeRequests()) {
    renderer_.CaptureScreenshot(screenshotFolder_, name);
  }
}

void FrameRenderer::DrawScene() {
  CameraParams camera;
  if (Camera* main = Camera::main()) camera = main->Params();
  LightParams light;
  if (Light* sun = Light::main()) light = sun->Params();
  renderer_.BeginFrame(camera, light);
  for (MeshRenderer* mesh : MeshRenderer::All()) {
    if (!mesh->isActiveAndEnabled()) continue;
    renderer_.DrawMesh(mesh->mesh, mesh->transform().localToWorldMatrix(), mesh->color);
  }
}

void FrameRenderer::DrawEffects() {
  EffectsSystem* effects = EffectsSystem::Find();
  if (effects == nullptr) return;
  sprites_.clear();
  for (ParticleSystem* system : effects->ParticleSystems()) {
    for (const Particle& p : system->Particles()) sprites_.push_back({p.position, p.size, p.colour});
  }
  if (!sprites_.empty()) renderer_.DrawParticles(sprites_);
  for (TrailRenderer* trail : effects->Trails()) {
    const TrailHistory& history = trail->History();
    if (history.PointCount() < 2) continue;
    ribbon_.clear();
    for (int i = 0; i < history.PointCount(); ++i) ribbon_.push_back(history.Point(i).position);
    renderer_.DrawRibbon(ribbon_, history.WidthAt(0.0f), history.ColourAt(0.0f), true);
  }
}

void FrameRenderer::DrawUi() {}

}  // namespace swell
