#pragma once
// Drives every enabled animator once per frame, in the animation step (after
// physics, before LateUpdate), in the order the animators were enabled.
#include <vector>

#include "platform/core/engine.h"

namespace swell {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  void OnPhase(FramePhase phase) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  const std::vector<Animator*>& Animators() const { return animators_; }

 private:
  std::vector<Animator*> animators_;
};

}  // namespace swell
