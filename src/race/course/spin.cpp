/*
 * Starts a pickup's looping turn, linked to its object.
 */
#include "race/course/spin.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"

namespace swell {

void StartSpin(Component& pickup, const Collider* volume) {
  // Without a collider, or with one that is not a centred sphere, the turn may matter to contacts,
  // so it runs even when no frames are drawn.
  const bool onlyLooks = volume != nullptr && IsCentredSphere(volume->Shape());
  if (onlyLooks && !Engine::DrawsFrames()) return;
  Tweens::Rotate(pickup.transform(), Vec3(0, 360, 0), 1.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetLink(pickup.gameObject());
}

}  // namespace swell
