/*
 * Derives the marks' visibility from two flags: `ready_`, set by the ready event, and `inWater_`,
 * which is never cleared. LateUpdate compares the result with `shown_` and touches the parts only
 * on a change.
 */
#include "race/runner/runner_marker.h"

#include "flow/state/game_state_manager.h"
#include "platform/core/type_registry.h"

namespace swell {

void RunnerMarker::Start() {
  // `shown_` already starts false, so LateUpdate would not switch off parts that the scene left
  // active.
  Show(false);
  Ref<RunnerMarker> self(this);
  if (GameStateManager* state = GameStateManager::Instance()) {
    state->ReadyEvent.AddListener([self] {
      if (self) self->ready_ = true;
    });
  }
}

void RunnerMarker::Hide() {
  inWater_ = true;
  if (shown_) Show(false);
}

void RunnerMarker::LateUpdate() {
  if (runner && runner->Sunk()) inWater_ = true;
  const bool wanted = ready_ && !inWater_;
  if (wanted != shown_) Show(wanted);
}

void RunnerMarker::Show(bool on) {
  shown_ = on;
  for (const Ref<GameObject>& part : parts) {
    if (GameObject* go = part.Get()) go->SetActive(on);
  }
}

void RunnerMarker::Describe(TypeBuilder<RunnerMarker>& t) {
  t.Field("parts", &RunnerMarker::parts)
      .Field("runner", &RunnerMarker::runner)
      .Op("Hide", &RunnerMarker::Hide);
}

}  // namespace swell
