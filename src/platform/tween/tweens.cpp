/*
 * Turns requests for tweens, sequences and delayed calls into records of the engine's tween system
 * and wraps their ids in handles. The functions that create something reach the system through one
 * helper that may install it, and give back an empty handle when no engine runs. Tweens on a
 * getter and setter take a second step, which stores both functions in the new record before the
 * caller sees the handle. The functions that end or count tweens only look for an existing system,
 * and return 0 when there is none.
 */
#include "platform/tween/tweens.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"

namespace swell::Tweens {

namespace {

// Used only by the functions that create something, because it can install the system as a side
// effect. Callers must still check for nullptr; the error is logged here once per failed call.
TweenSystem* System() {
  TweenSystem* s = EnsureTweenSystem();
  if (s == nullptr) Log::Error("Tweens: no engine is running; the tween was not started.");
  return s;
}

TweenHandle Make(TweenProperty property, const Object* target, Vec3 end, float duration) {
  TweenSystem* s = System();
  if (s == nullptr) return {};
  return TweenHandle(s->CreateTween(property, target, end, duration));
}

// The mode goes in through the handle once the record exists. It decides the path: from 350 to 10
// degrees, Fast turns forward by 20, while FastBeyond360 runs back through 340.
TweenHandle MakeRotation(TweenProperty property, Transform& t, Vec3 end, float duration,
                         RotateMode mode) {
  return Make(property, &t, end, duration).SetRotateMode(mode);
}

// `fill` runs before this function returns, so it may capture the caller's parameters by
// reference. It must store the accessors here, since the record is created without them and the
// next pass may need them. Without an engine it isn't called.
template <class Fill>
TweenHandle MakeAccessor(TweenProperty property, const Object* target, Vec3 end, float duration,
                         Fill fill) {
  TweenSystem* s = System();
  if (s == nullptr) return {};
  const TweenId id = s->CreateTween(property, target, end, duration);
  fill(s->ColdOf(id.slot));
  return TweenHandle(id);
}

}  // namespace

TweenHandle Move(Transform& t, Vec3 end, float duration) {
  return Make(TweenProperty::Position, &t, end, duration);
}
TweenHandle MoveX(Transform& t, float end, float duration) {
  // The system takes a Vec3 end for every property, so the single number is wrapped; the property
  // says which axis is meant.
  return Make(TweenProperty::PositionX, &t, Vec3(end), duration);
}
TweenHandle MoveY(Transform& t, float end, float duration) {
  return Make(TweenProperty::PositionY, &t, Vec3(end), duration);
}
TweenHandle MoveZ(Transform& t, float end, float duration) {
  return Make(TweenProperty::PositionZ, &t, Vec3(end), duration);
}
TweenHandle LocalMove(Transform& t, Vec3 end, float duration) {
  return Make(TweenProperty::LocalPosition, &t, end, duration);
}
TweenHandle LocalMoveX(Transform& t, float end, float duration) {
  return Make(TweenProperty::LocalPositionX, &t, Vec3(end), duration);
}
TweenHandle LocalMoveY(Transform& t, float end, float duration) {
  return Make(TweenProperty::LocalPositionY, &t, Vec3(end), duration);
}
TweenHandle LocalMoveZ(Transform& t, float end, float duration) {
  return Make(TweenProperty::LocalPositionZ, &t, Vec3(end), duration);
}
TweenHandle Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
  return MakeRotation(TweenProperty::Rotation, t, endEuler, duration, mode);
}
TweenHandle LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
  return MakeRotation(TweenProperty::LocalRotation, t, endEuler, duration, mode);
}
TweenHandle Scale(Transform& t, float end, float duration) {
  return Make(TweenProperty::Scale, &t, Vec3(end), duration);
}
TweenHandle Scale(Transform& t, Vec3 end, float duration) {
  return Make(TweenProperty::Scale, &t, end, duration);
}
TweenHandle ScaleX(Transform& t, float end, float duration) {
  return Make(TweenProperty::ScaleX, &t, Vec3(end), duration);
}
TweenHandle ScaleY(Transform& t, float end, float duration) {
  return Make(TweenProperty::ScaleY, &t, Vec3(end), duration);
}
TweenHandle ScaleZ(Transform& t, float end, float duration) {
  return Make(TweenProperty::ScaleZ, &t, Vec3(end), duration);
}

// Without a `target`, neither CompleteAll nor KillAll can find the tween by object, so the caller
// must make sure that whatever the accessors capture outlives it.
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
               float duration, const Object* target) {
  return MakeAccessor(TweenProperty::Float, target, Vec3(end), duration, [&](TweenCold& c) {
    c.getFloat = std::move(getter);
    c.setFloat = std::move(setter);
  });
}
TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
               float duration, const Object* target) {
  // The third component is only padding, as the accessors carry two.
  return MakeAccessor(TweenProperty::Vector2, target, Vec3(end, 0), duration, [&](TweenCold& c) {
    c.getVec2 = std::move(getter);
    c.setVec2 = std::move(setter);
  });
}
TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
               float duration, const Object* target) {
  return MakeAccessor(TweenProperty::Vector3, target, end, duration, [&](TweenCold& c) {
    c.getVec3 = std::move(getter);
    c.setVec3 = std::move(setter);
  });
}

TweenHandle AnchorPos(const Object& rect, std::function<Vec2()> getter,
                      std::function<void(Vec2)> setter, Vec2 end, float duration) {
  return To(std::move(getter), std::move(setter), end, duration, &rect);
}
TweenHandle AnchorPosX(const Object& rect, std::function<Vec2()> getter,
                       std::function<void(Vec2)> setter, float endX, float duration) {
  // One closure pair holding both accessors: y is read back at every write, so
  // whatever else moves y meanwhile is kept.
  struct Accessors {
    std::function<Vec2()> get;
    std::function<void(Vec2)> set;
  };
  // Both closures below need the getter, and std::function copies its closure when it is itself
  // copied. Sharing the pair keeps one copy of the accessors, alive until the last closure is
  // gone.
  auto shared = std::make_shared<Accessors>(Accessors{std::move(getter), std::move(setter)});
  return To([shared] { return shared->get().x; },
            [shared](float x) {
              // If the tween has reached x = 40 and other code has just set y to 7, this writes
              // (40, 7).
              Vec2 v = shared->get();
              v.x = x;
              shared->set(v);
            },
            endX, duration, &rect);
}
// The camera serves only as the target, for lifetime and lookup; the value passes through the two
// functions alone.
TweenHandle FieldOfView(const Object& camera, std::function<float()> getter,
                        std::function<void(float)> setter, float end, float duration) {
  return To(std::move(getter), std::move(setter), end, duration, &camera);
}
TweenHandle Intensity(const Object& light, std::function<float()> getter,
                      std::function<void(float)> setter, float end, float duration) {
  return To(std::move(getter), std::move(setter), end, duration, &light);
}

SequenceHandle Sequence() {
  TweenSystem* s = System();
  if (s == nullptr) return {};
  return SequenceHandle(s->CreateSequence());
}

TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  // Checked before `fn` is moved: without an engine the call is dropped and `fn` never runs.
  TweenSystem* s = System();
  if (s == nullptr) return {};
  return TweenHandle(s->CreateDelayedCall(seconds, std::move(fn), unscaled));
}

int CompleteAll(const Object& target) {
  // Found rather than installed: with no system there can be no tweens to complete, so 0 is the
  // true count.
  TweenSystem* s = FindSystem<TweenSystem>();
  return s != nullptr ? s->CompleteAll(&target) : 0;
}
int KillAll(const Object& target, bool complete) {
  TweenSystem* s = FindSystem<TweenSystem>();
  return s != nullptr ? s->KillAll(&target, complete) : 0;
}
int ActiveCount() {
  TweenSystem* s = FindSystem<TweenSystem>();
  return s != nullptr ? static_cast<int>(s->ActiveCount()) : 0;
}

}  // namespace swell::Tweens
