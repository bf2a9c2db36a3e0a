/*
 * Gates the start of looping gimmicks: a bad cycle length is logged and refused, otherwise the
 * callback runs now or on the start event.
 */
#include "race/course/gimmick_start.h"

#include <string>

#include "flow/state/game_state_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace swell {

const char* GimmickDurationProblem(float duration) {
  // Written as a test for above zero, so 0, negative values and NaN all yield the message.
  return duration > 0 ? "" : "expected a cycle length (duration) above 0 seconds";
}

void StartGimmick(Behaviour& gimmick, bool ignoreCycle, float duration,
                  std::function<void()> start) {
  if (const char* problem = GimmickDurationProblem(duration); *problem != '\0') {
    Log::Error(gimmick.gameObject().name() + ": " + problem + "; it stays still.");
    return;
  }
  if (ignoreCycle) {
    start();
    return;
  }
  if (GameStateManager* state = GameStateManager::Instance()) {
    Ref<Behaviour> self(&gimmick);
    // The listener can outlive the gimmick, so it checks the Ref first.
    state->StartEvent.AddListener([self, start = std::move(start)] {
      if (self) start();
    });
  }
}

}  // namespace swell
