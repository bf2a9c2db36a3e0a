#pragma once
// The windowed frame: the 3D pass (mesh renderers, particles, trails, foam) seen
// from the main camera and lit by the scene's light, then the UI canvas, then
// the screenshots asked for during the frame.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/frame/label_images.h"
#include "platform/frame/text_atlas.h"
#include "platform/render/renderer.h"

namespace swell {

class FrameRenderer final : public EngineSystem {
 public:
  // `labels`: pictures of labels rasterised ahead (by LabelImages::Prepare), or none.
  FrameRenderer(Renderer& renderer, std::string screenshotFolder,
                std::unique_ptr<LabelImages> labels = nullptr);
  ~FrameRenderer() override;

  void OnPhase(FramePhase phase) override;

 private:
  void DrawScene();
  void DrawEffects();
  void DrawUi();

  Renderer& renderer_;
  std::string screenshotFolder_;
  std::vector<ParticleSprite> sprites_;
  std::vector<Vec3> ribbon_;
  struct UiState;
  std::unique_ptr<UiState> ui_;
};

}  // namespace swell
