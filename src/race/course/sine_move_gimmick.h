#pragma once
// Endless back-and-forth of a course object by `pos` per cycle (in world
// space, or the parent's with `local`), from the race start (or at once with
// ignoreCycle).
#include "platform/core/math.h"
#include "race/course/moving_gimmick.h"

namespace swell {

class SineMoveGimmick : public MovingGimmick {
 public:
  bool local = false;
  Vec3 pos{0, 0, 0};

  SineMoveGimmick() : MovingGimmick(Ease::InOutSine, LoopType::Yoyo) {}

  static void Describe(TypeBuilder<SineMoveGimmick>& t);

 private:
  void Cycle(Transform& moved) override { Move(moved); }
  void Move(Transform& moved);
};

}  // namespace swell
