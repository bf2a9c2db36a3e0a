/*
 * Settles the race as runners reach the goal, and gives the progress manager the goal's z at
 * Start. The shared flag is read for the win and for the runner's result before it is set.
 */
#include "race/goal/goal.h"

#include "feedback/sound/se_manager.h"
#include "flow/state/game_state_manager.h"
#include "platform/core/type_registry.h"
#include "race/goal/game_manager.h"
#include "race/progress/progress_manager.h"
#include "race/runner/my_player.h"

namespace swell {

void Goal::Start() {
  goaled = false;
  if (ProgressManager* progress = ProgressManager::Instance()) {
    progress->SetGoalZ(transform().position().z);
  }
}

void Goal::OnTriggerEnter(Collider& other) {
  Player* runner = other.gameObject().GetComponent<Player>();
  if (runner == nullptr) return;
  if (dynamic_cast<MyPlayer*>(runner) != nullptr) {
    // Invoked even when a rival has already won, so the camera still swings to the goal.
    if (GameManager* manager = GameManager::Instance()) manager->MyPlayerGoalAction.Invoke();
    if (!goaled) {
      if (SEManager* se = SEManager::Instance()) se->Play(crapClip.Get());
      if (GameStateManager* state = GameStateManager::Instance()) state->ChangeCompleteFlag(true);
    }
  }
  // Must come before the flag is set: the winner receives false and later runners true.
  runner->Goal(goaled);
  goaled = true;
  if (collider) collider->SetEnabled(false);
}

void Goal::Describe(TypeBuilder<Goal>& t) {
  t.Field("collider", &Goal::collider).Field("crapClip", &Goal::crapClip);
}

}  // namespace swell
