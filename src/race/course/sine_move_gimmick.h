#pragma once
// Endless back-and-forth of a course object by `pos` per cycle (in world
// space, or the parent's with `local`), from the race start (or at once with
// ignoreCycle).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_types.h"

namespace swell {

template <class T>
class TypeBuilder;

class SineMoveGimmick : public Behaviour {
 public:
  bool ignoreCycle = false;
  bool local = false;
  Vec3 pos{0, 0, 0};
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::InOutSine;
  LoopType loopType = LoopType::Yoyo;

  void Start() override;
  void OnValidate() override;

  Transform* Target() const { return target.Get(); }
  static void Describe(TypeBuilder<SineMoveGimmick>& t);

 private:
  void Move();

  Ref<Transform> target;
};

}  // namespace swell
