/*
 * Builds one endless movement tween for the target, with StartGimmick choosing when Move runs. The
 * same duration check serves the start and the authoring report.
 */
#include "race/course/sine_move_gimmick.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "race/course/gimmick_start.h"

namespace swell {

void SineMoveGimmick::OnValidate() {
  // Without an authored target the gimmick moves its own transform.
  if (!target) target = &transform();
}

void SineMoveGimmick::Start() {
  Ref<SineMoveGimmick> self(this);
  StartGimmick(*this, ignoreCycle, duration, [self] {
    if (SineMoveGimmick* g = self.Get()) g->Move();
  });
}

void SineMoveGimmick::Move() {
  if (!target) return;
  TweenHandle tween =
      local ? Tweens::LocalMove(*target, pos, duration) : Tweens::Move(*target, pos, duration);
  // `pos` is a displacement from where the target stands, not a place. With the default yoyo loop,
  // pos (3, 0, 0) and duration 1 take it 3 units out in the first second and back in the next, so
  // a full round trip lasts two durations.
  tween.SetRelative().SetLoops(-1, loopType).SetDelay(delay).SetEase(ease).SetLink(gameObject());
}

namespace {
void CheckSineMoveGimmick(const SineMoveGimmick& gimmick, AuthoringProblems& problems) {
  if (const char* problem = GimmickDurationProblem(gimmick.duration); *problem != '\0') {
    problems.push_back({"duration", problem});
  }
}
}  // namespace

// "transform" is the registered name of the target field; renaming it would detach authored
// values.
void SineMoveGimmick::Describe(TypeBuilder<SineMoveGimmick>& t) {
  t.Check(&CheckSineMoveGimmick)
      .Field("ignoreCycle", &SineMoveGimmick::ignoreCycle)
      .Field("local", &SineMoveGimmick::local)
      .Field("transform", &SineMoveGimmick::target)
      .Field("pos", &SineMoveGimmick::pos)
      .Field("duration", &SineMoveGimmick::duration)
      .Field("delay", &SineMoveGimmick::delay)
      .Field("ease", &SineMoveGimmick::ease)
      .Field("loopType", &SineMoveGimmick::loopType);
}

}  // namespace swell
