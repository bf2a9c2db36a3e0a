/*
 * Supplies the base class's Cycle with a single move tween, which Repeat makes endless.
 */
#include "race/course/sine_move_gimmick.h"

#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void SineMoveGimmick::Move(Transform& moved) {
  // From x 1 with pos.x 3, the object swings between 1 and 4, taking `duration` seconds each way.
  Repeat(local ? Tweens::LocalMove(moved, pos, duration) : Tweens::Move(moved, pos, duration));
}

void SineMoveGimmick::Describe(TypeBuilder<SineMoveGimmick>& t) {
  t.Field("local", &SineMoveGimmick::local).Field("pos", &SineMoveGimmick::pos);
}

}  // namespace swell
