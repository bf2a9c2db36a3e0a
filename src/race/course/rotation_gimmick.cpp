/*
 * Builds one endless rotation tween for the target. Start hands Rotation to StartGimmick, which
 * decides when, or whether, it runs.
 */
#include "race/course/rotation_gimmick.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "race/course/gimmick_start.h"

namespace swell {

void RotationGimmick::OnValidate() {
  // An unset target falls back to the gimmick's own transform; one set by the author is kept.
  if (!target) target = &transform();
}

void RotationGimmick::Start() {
  Ref<RotationGimmick> self(this);
  StartGimmick(*this, ignoreCycle, duration, [self] {
    // The callback may run long after Start, so the Ref is resolved again at that point.
    if (RotationGimmick* g = self.Get()) g->Rotation();
  });
}

void RotationGimmick::Rotation() {
  if (!target) return;
  // Relative and looping without end: with the default linear, incremental settings, rotation (0,
  // 90, 0) and duration 2 reach 90, 180 and 270 degrees 2, 4 and 6 seconds after the delay. The
  // link ties the tween to this object's life.
  Tweens::Rotate(*target, rotation, duration, RotateMode::FastBeyond360)
      .SetRelative()
      .SetLoops(-1, loopType)
      .SetDelay(delay)
      .SetEase(ease)
      .SetLink(gameObject());
}

namespace {
void CheckRotationGimmick(const RotationGimmick& gimmick, AuthoringProblems& problems) {
  if (const char* problem = GimmickDurationProblem(gimmick.duration); *problem != '\0') {
    problems.push_back({"duration", problem});
  }
}
}  // namespace

void RotationGimmick::Describe(TypeBuilder<RotationGimmick>& t) {
  // The target is registered under the name "transform", so authored data must use that key.
  t.Check(&CheckRotationGimmick)
      .Field("ignoreCycle", &RotationGimmick::ignoreCycle)
      .Field("transform", &RotationGimmick::target)
      .Field("rotation", &RotationGimmick::rotation)
      .Field("duration", &RotationGimmick::duration)
      .Field("delay", &RotationGimmick::delay)
      .Field("ease", &RotationGimmick::ease)
      .Field("loopType", &RotationGimmick::loopType);
}

}  // namespace swell
