/*
 * Shows and hides the steering hint from three signals: the race's start and end events, the
 * touch, and the runner's knock-down count. Start subscribes to the events, which switch
 * `racing_`, and Update does its work only while that flag is set and the game is not paused. Both
 * paths end in Show, which acts on changes alone and runs the hand's swing.
 */
#include "race/hint/steer_hint.h"

#include <cmath>

#include "flow/pause/game_pause.h"
#include "flow/state/game_state_manager.h"
#include "foundation/save/save_util.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "race/runner/my_player.h"

namespace swell {

void SteerHint::Start() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  Ref<SteerHint> self(this);
  state->StartEvent.AddListener([self] {
    SteerHint* h = self.Get();
    if (h == nullptr) return;
    h->racing_ = true;
    // Knock-downs are counted as a difference from this baseline, so the runner's total needs no
    // reset.
    h->knocksAtDrag_ = h->player ? h->player->KnockDowns() : 0;
    if (SaveUtil::LoadInt(h->levelID) < h->firstLevels) h->Show(true);
  });
  state->EndEvent.AddListener([self] {
    SteerHint* h = self.Get();
    if (h == nullptr) return;
    h->racing_ = false;
    h->Show(false);
  });
}

void SteerHint::Update() {
  if (!racing_ || GamePause::IsPaused()) return;
  const TouchPhase phase = Input::GetTouchPhase();
  const float x = Input::GetTouchPosition().x;
  if (phase == TouchPhase::Began) touchStartX_ = x;
  const int knocks = player ? player->KnockDowns() : 0;
  // While a touch stays past the threshold, each move renews the baseline. With a baseline of 3
  // and `knockDowns` at 2, the hint returns when the total reaches 5.
  if (phase == TouchPhase::Moved && std::fabs(x - touchStartX_) >= dragPixels) {
    knocksAtDrag_ = knocks;
    Show(false);
  } else if (knocks - knocksAtDrag_ >= knockDowns) {
    Show(true);
  }
}

void SteerHint::Show(bool show) {
  // Update can ask for the same state every frame; without this return the swing would restart
  // each time and the trace would fill up.
  if (show == shown_) return;
  shown_ = show;
  TraceEvent("hint").Str("kind", "steer").Bool("show", show);
  if (hint) hint->SetActive(show);
  if (!hand) return;
  Tweens::KillAll(*hand);
  if (!show) return;
  Vec3 at = hand->localPosition();
  // The swing begins at its left end, so the yoyo covers -90 to 90 with the default `swing`.
  at.x = -swing;
  hand->SetLocalPosition(at);
  Tweens::LocalMoveX(*hand, swing, swingSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUpdate(true);
}

void SteerHint::Describe(TypeBuilder<SteerHint>& t) {
  using Self = SteerHint;
  t.Field("hint", &Self::hint)
      .Field("hand", &Self::hand)
      .Field("player", &Self::player)
      .Field("levelID", &Self::levelID)
      .Field("firstLevels", &Self::firstLevels)
      .Field("knockDowns", &Self::knockDowns)
      .Field("dragPixels", &Self::dragPixels)
      .Field("swing", &Self::swing)
      .Field("swingSeconds", &Self::swingSeconds);
}

}  // namespace swell
