#pragma once
// Endless rotation of a course object by `rotation` per cycle, from the race
// start (or at once with ignoreCycle).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_types.h"

namespace swell {

template <class T>
class TypeBuilder;

class RotationGimmick : public Behaviour {
 public:
  bool ignoreCycle = false;
  Vec3 rotation{0, 0, 0};
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Incremental;

  void Start() override;
  void OnValidate() override;

  Transform* Target() const { return target.Get(); }
  static void Describe(TypeBuilder<RotationGimmick>& t);

 private:
  void Rotation();

  Ref<Transform> target;
};

}  // namespace swell
