#pragma once
// Handles to running tweens. A handle is a slot plus a generation: once its
// tween has ended (completed, killed, or its target destroyed) every call on it
// is a harmless no-op and IsActive() reads false.
//
// Options chain: Tweens::MoveZ(t, 5, 1).SetEase(Ease::InQuart).OnComplete(fn);
// set them right after creating the tween, before it first runs.
#include <cstdint>
#include <functional>

#include "platform/tween/tween_types.h"

namespace swell {

class GameObject;

struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;
};

// The non-chaining part shared by tweens and sequences.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(TweenId id) : id_(id) {}

  TweenId id() const { return id_; }
  // Still running (or waiting for its delay, or paused).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Ends the tween at once; with `complete` it first jumps to its end (see Complete).
  void Kill(bool complete = false);
  // Jumps to the end value of the last cycle and fires the update, step and
  // completion callbacks, then ends. Endless tweens are left running.
  void Complete();

 protected:
  void DoPause();
  void DoPlay();
  void DoSetEase(Ease ease);
  void DoSetLoops(int loops, LoopType type);
  void DoSetDelay(float seconds);
  void DoSetRelative(bool relative);
  void DoSetUpdate(bool unscaled);
  void DoSetLink(const GameObject* object);
  void DoSetRotateMode(RotateMode mode);
  void DoOnComplete(std::function<void()> fn);
  void DoOnUpdate(std::function<void()> fn);
  void DoOnStepComplete(std::function<void()> fn);

  TweenId id_;
};

template <class Self>
class TweenOptions : public TweenRef {
 public:
  using TweenRef::TweenRef;

  Self& SetEase(Ease ease) {
    DoSetEase(ease);
    return self();
  }
  // `loops` cycles; -1 (or less) repeats without end, 0 counts as 1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  // A tween waits once before its first cycle; a sequence waits at the start of every cycle.
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  // The end value is an offset from the value the tween starts from.
  Self& SetRelative(bool relative = true) {
    DoSetRelative(relative);
    return self();
  }
  // Unscaled (real) time instead of game time.
  Self& SetUpdate(bool unscaled) {
    DoSetUpdate(unscaled);
    return self();
  }
  // Ends the tween (without completing it) once `object` is destroyed; deactivating it does not.
  Self& SetLink(const GameObject& object) {
    DoSetLink(&object);
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    DoOnComplete(std::move(fn));
    return self();
  }
  Self& OnUpdate(std::function<void()> fn) {
    DoOnUpdate(std::move(fn));
    return self();
  }
  // After every cycle (the last one included).
  Self& OnStepComplete(std::function<void()> fn) {
    DoOnStepComplete(std::move(fn));
    return self();
  }
  Self& Pause() {
    DoPause();
    return self();
  }
  Self& Play() {
    DoPlay();
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle final : public TweenOptions<TweenHandle> {
 public:
  using TweenOptions::TweenOptions;
  // Only for rotation tweens.
  TweenHandle& SetRotateMode(RotateMode mode) {
    DoSetRotateMode(mode);
    return *this;
  }
};

// A timeline of waits, tweens and calls played one after another.
class SequenceHandle final : public TweenOptions<SequenceHandle> {
 public:
  using TweenOptions::TweenOptions;
  // The tween now plays as a step of this sequence and no longer on its own.
  SequenceHandle& Append(const TweenRef& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(std::function<void()> fn);
  operator TweenHandle() const { return TweenHandle(id_); }
};

}  // namespace swell
