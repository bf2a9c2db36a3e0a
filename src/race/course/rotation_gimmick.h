#pragma once
// Endless rotation of a course object by `rotation` per cycle, from the race
// start (or at once with ignoreCycle).
#include "platform/core/math.h"
#include "race/course/moving_gimmick.h"

namespace swell {

class RotationGimmick : public MovingGimmick {
 public:
  Vec3 rotation{0, 0, 0};

  RotationGimmick() : MovingGimmick(Ease::Linear, LoopType::Incremental) {}

  static void Describe(TypeBuilder<RotationGimmick>& t);

 private:
  void Cycle(Transform& moved) override { Rotation(moved); }
  void Rotation(Transform& moved);
};

}  // namespace swell
