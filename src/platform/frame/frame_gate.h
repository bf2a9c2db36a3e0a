#pragma once
// Lets a shell play frames without drawing them: the frame renderer's phases
// pass only while drawing is on (a bot run draws one of the steps it plays
// per animation frame; a benchmark draws one frame in a few).
#include <memory>

#include "platform/core/engine.h"

namespace swell {

class FrameGate final : public EngineSystem {
 public:
  explicit FrameGate(std::unique_ptr<EngineSystem> renderer) : renderer_(std::move(renderer)) {}

  void SetDrawing(bool drawing) { drawing_ = drawing; }

  void OnPhase(FramePhase phase) override {
    if (drawing_) renderer_->OnPhase(phase);
  }
  void OnSceneUnloading(Scene& scene) override { renderer_->OnSceneUnloading(scene); }

 private:
  std::unique_ptr<EngineSystem> renderer_;
  bool drawing_ = true;
};

}  // namespace swell
