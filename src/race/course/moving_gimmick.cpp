/*
 * Holds the start-up and looping that the gimmicks share. Start checks the cycle length, then runs
 * the subclass's Cycle at once or on the race's StartEvent; Cycle builds one pass and hands it to
 * Repeat. The same length check also feeds the authoring problems.
 */
#include "race/course/moving_gimmick.h"

#include <string>

#include "flow/state/game_state_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {
// The authoring problem of a gimmick's cycle length, or empty when it has none.
const char* DurationProblem(float duration) {
  // Zero and negative lengths fail, and so does NaN, since its comparison with 0 is false.
  return duration > 0 ? "" : "expected a cycle length (duration) above 0 seconds";
}

void CheckMovingGimmick(const MovingGimmick& gimmick, AuthoringProblems& problems) {
  if (const char* problem = DurationProblem(gimmick.duration); *problem != '\0') {
    problems.push_back({"duration", problem});
  }
}
}  // namespace

void MovingGimmick::OnValidate() {
  if (!target) target = &transform();
}

void MovingGimmick::Start() {
  if (const char* problem = DurationProblem(duration); *problem != '\0') {
    Log::Error(gameObject().name() + ": " + problem + "; it stays still.");
    return;
  }
  Ref<MovingGimmick> self(this);
  const auto start = [self] {
    MovingGimmick* g = self.Get();
    // The race may start long after this was registered, so the gimmick and its target are checked
    // at call time.
    if (g != nullptr && g->target) g->Cycle(*g->target);
  };
  if (ignoreCycle) {
    start();
    return;
  }
  if (GameStateManager* state = GameStateManager::Instance()) state->StartEvent.AddListener(start);
}

void MovingGimmick::Repeat(TweenHandle tween) {
  // Relative makes the end value an offset from where the object stands. The loops have no end of
  // their own, so the link ties the tween's life to the object.
  tween.SetRelative().SetLoops(-1, loopType).SetDelay(delay).SetEase(ease).SetLink(gameObject());
}

void MovingGimmick::Describe(TypeBuilder<MovingGimmick>& t) {
  using Self = MovingGimmick;
  t.Check(&CheckMovingGimmick)
      .Field("ignoreCycle", &Self::ignoreCycle)
      .Field("transform", &Self::target)
      .Field("duration", &Self::duration)
      .Field("delay", &Self::delay)
      .Field("ease", &Self::ease)
      .Field("loopType", &Self::loopType);
}

}  // namespace swell
