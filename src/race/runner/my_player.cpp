#include "race/runner/my_player.h"

#include "flow/pause/game_pause.h"
#include "flow/state/game_state_manager.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/input/input_service.h"
#include "race/progress/progress_manager.h"

namespace swell {

void MyPlayer::Start() {
  Player::Start();
  if (ProgressManager* progress = ProgressManager::Instance()) {
    progress->SetStartZ(transform().position().z);
    progress->SetMyPlayer(this);
  }
}

void MyPlayer::InstantiateSkin() {
  if (!skins || !model) return;
  for (const Ref<Skin>& entry : skins->Data()) {
    const Skin* skin = entry.Get();
    if (skin == nullptr || skin->assetName() != DEFAULT_SKIN_NAME) continue;
    if (skin->Template() == nullptr) break;
    GameObject& body = Instantiate(*skin->Template(), &model->transform());
    animator = body.GetComponent<Animator>();
    return;
  }
  Log::Error(std::string("MyPlayer: the skin catalogue has no skin named \"") + DEFAULT_SKIN_NAME +
             "\".");
}

void MyPlayer::Update() {
  // A drag on the pause card must not steer the held runner.
  if (GamePause::IsPaused()) return;
  CountDownInvincible();
  const TouchPhase phase = Input::GetTouchPhase();
  touchPos = Input::GetTouchPosition();
  pos = transform().position();
  if (phase == TouchPhase::Began) {
    startTouchPos = touchPos;
    startPosX = pos.x;
  }
  if (!isRun()) return;
  ForwardStep(pos, PLAYER_SPEED_BUFF);
  if (phase == TouchPhase::Moved) pos.x = startPosX + (touchPos.x - startTouchPos.x) * SWIPE_RATE;
  MoveBody();
}

void MyPlayer::Goal(bool lose) {
  Player::Goal(lose);
  if (GameStateManager* state = GameStateManager::Instance()) state->EndEvent.Invoke();
}

void MyPlayer::Submerge() {
  Player::Submerge();
  TraceEvent("runner.submerge").Str("runner", gameObject().name());
  if (GameStateManager* state = GameStateManager::Instance()) state->EndEvent.Invoke();
  After(GameStateManager::WAIT_FAILED_SECOND, [] {
    if (GameStateManager* s = GameStateManager::Instance()) s->FailedEvent.Invoke();
  });
}

void MyPlayer::Win() {
  if (GameStateManager* state = GameStateManager::Instance()) state->CompletedEvent.Invoke();
}

void MyPlayer::Lose() {
  if (GameStateManager* state = GameStateManager::Instance()) state->FailedEvent.Invoke();
}

}  // namespace swell
