#pragma once
// What the moving gimmicks share: the object they move (`transform`, filled
// with their own when edited and empty), the cycle's length, first delay,
// ease and loop type, and when they start: at once (ignoreCycle) or when the
// race starts. A gimmick whose cycle has no length never starts (it would
// have to repeat without end within one frame); `validate` reports it.
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_types.h"

namespace swell {

template <class T>
class TypeBuilder;

class MovingGimmick : public Behaviour {
 public:
  bool ignoreCycle = false;
  float duration = 0;
  float delay = 0;
  Ease ease;
  LoopType loopType;

  void Start() override;
  void OnValidate() override;

  Transform* Target() const { return target.Get(); }
  static void Describe(TypeBuilder<MovingGimmick>& t);

 protected:
  MovingGimmick(Ease defaultEase, LoopType defaultLoopType)
      : ease(defaultEase), loopType(defaultLoopType) {}
  // Starts the endless tween (the target is there).
  virtual void Cycle(Transform& moved) = 0;
  // A cycle's tween made endless: relative, looped, delayed, eased, tied to this object.
  void Repeat(TweenHandle tween);

 private:
  Ref<Transform> target;
};

}  // namespace swell
