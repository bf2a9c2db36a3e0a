#pragma once
// Game-code facade of the tween layer.
//
//   Tweens::MoveZ(transform(), 5, 1).SetEase(Ease::InQuart).OnComplete([this] { ... });
//   Tweens::Rotate(t, {0, 360, 0}, 1, RotateMode::FastBeyond360)
//       .SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetLink(gameObject());
//   Tweens::DelayedCall(2, [this] { StandUp(); }, /*unscaled=*/true).SetLink(gameObject());
//
// Tweens run in scaled game time unless SetUpdate(true); they take their
// start value when they start (after any delay) and use kDefaultEase unless
// SetEase says otherwise. Transform targets are held weakly: a destroyed
// target ends its tweens silently. Scale means local scale.
#include <functional>

#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"

namespace swell {

class Object;
class Transform;

namespace Tweens {

TweenHandle Move(Transform& t, Vec3 end, float duration);
TweenHandle MoveX(Transform& t, float end, float duration);
TweenHandle MoveY(Transform& t, float end, float duration);
TweenHandle MoveZ(Transform& t, float end, float duration);
TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
TweenHandle LocalMoveX(Transform& t, float end, float duration);
TweenHandle LocalMoveY(Transform& t, float end, float duration);
TweenHandle LocalMoveZ(Transform& t, float end, float duration);
// World rotation to Euler angles in degrees.
TweenHandle Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& t, Vec3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle Scale(Transform& t, float end, float duration);
TweenHandle Scale(Transform& t, Vec3 end, float duration);
TweenHandle ScaleX(Transform& t, float end, float duration);
TweenHandle ScaleY(Transform& t, float end, float duration);
TweenHandle ScaleZ(Transform& t, float end, float duration);

// Any value through a getter and a setter. With a `target`, the tween ends
// when the target is destroyed and CompleteAll/KillAll(target) reach it.
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
               float duration, const Object* target = nullptr);
TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
               float duration, const Object* target = nullptr);
TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
               float duration, const Object* target = nullptr);

// Hooks for the UI and render layers (typed wrappers sit on top of these).
TweenHandle AnchorPos(const Object& rect, std::function<Vec2()> getter,
                      std::function<void(Vec2)> setter, Vec2 end, float duration);
TweenHandle AnchorPosX(const Object& rect, std::function<Vec2()> getter,
                       std::function<void(Vec2)> setter, float endX, float duration);
TweenHandle FieldOfView(const Object& camera, std::function<float()> getter,
                        std::function<void(float)> setter, float end, float duration);
TweenHandle Intensity(const Object& light, std::function<float()> getter,
                      std::function<void(float)> setter, float end, float duration);

SequenceHandle Sequence();

// Runs `fn` after `seconds`, at the earliest in the next update of the tween
// layer (never inside this call, not even for 0). SetLink drops it when the
// linked object is destroyed first.
TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

// Completes (jumps to the end, callbacks fire) or kills every tween whose
// target is `target`; endless tweens are left running by CompleteAll and
// ended by KillAll (after completing the others when `complete`).
// Returns how many tweens were found.
int CompleteAll(const Object& target);
int KillAll(const Object& target, bool complete = false);

// Running tweens, sequences and delayed calls (steps of sequences not counted).
int ActiveCount();

}  // namespace Tweens
}  // namespace swell
