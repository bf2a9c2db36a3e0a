#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/time.h"

namespace swell {

void AnimationSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Animation) return;
  const float dt = Time::deltaTime();
  // Posing runs no game code, so the list cannot change while it is walked.
  if (!Engine::DrawsFrames()) {
    for (Animator* animator : animators_) animator->Advance(dt);
    return;
  }
  for (Animator* animator : animators_) animator->AdvanceAndApply(dt);
}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimationSystem::Remove(Animator& animator) {
  // Erase, not swap: the order of enabling stays the order of posing.
  const auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it != animators_.end()) animators_.erase(it);
}

}  // namespace swell
