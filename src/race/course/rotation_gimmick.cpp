/*
 * Supplies the base class's Cycle with a single rotation tween, which Repeat makes endless.
 */
#include "race/course/rotation_gimmick.h"

#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void RotationGimmick::Rotation(Transform& moved) {
  // Incremental loops carry each turn on from the last: 90 degrees per cycle reaches 90, then 180,
  // then 270.
  Repeat(Tweens::Rotate(moved, rotation, duration, RotateMode::FastBeyond360));
}

void RotationGimmick::Describe(TypeBuilder<RotationGimmick>& t) {
  t.Field("rotation", &RotationGimmick::rotation);
}

}  // namespace swell
