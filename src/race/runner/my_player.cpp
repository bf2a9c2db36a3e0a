/*
 * Drives the player's runner from touch input and reports its fate to the game state. Update first
 * follows the stored skin selection, then, unless paused, reads the touch and moves the runner
 * forward and sideways. Goal and Submerge raise the end event, on which the progress bar and the
 * steering hint close; the completed or failed event is raised separately. Skins are chosen from
 * the catalogue through ChosenSkin, both at first dressing and on a later change.
 */
#include "race/runner/my_player.h"

#include "flow/pause/game_pause.h"
#include "flow/state/game_state_manager.h"
#include "foundation/save/save_util.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "race/progress/progress_manager.h"
#include "race/runner/cpu_player.h"

namespace swell {

void MyPlayer::Start() {
  Player::Start();
  if (ProgressManager* progress = ProgressManager::Instance()) {
    // The runner's own starting z becomes the zero point of the progress bar.
    progress->SetStartZ(transform().position().z);
    progress->SetMyPlayer(this, Worn() != nullptr ? Worn()->Sprite() : nullptr);
  }
}

// Requires `skins` to be set. A match with the selection returns at once, while the default is
// only remembered, so it wins only after the whole catalogue has been searched.
const Skin* MyPlayer::ChosenSkin() const {
  const Skin* fixed = nullptr;
  const bool selects =
      skinSelectionID != SaveID::None && Store::Current().HasKey(SaveIdKey(skinSelectionID));
  // Read without a fallback: the race never writes the shop's keys.
  const int32_t selected = selects ? SaveUtil::LoadInt(skinSelectionID) : 0;
  for (const Ref<Skin>& entry : skins->Data()) {
    const Skin* skin = entry.Get();
    if (skin == nullptr) continue;
    if (selects && static_cast<int32_t>(skin->ID()) == selected) return skin;
    if (fixed == nullptr && skin->assetName() == DEFAULT_SKIN_NAME) fixed = skin;
  }
  return fixed;
}

void MyPlayer::InstantiateSkin() {
  if (!skins || !model) return;
  if (skinSelectionID != SaveID::None) {
    selectionKey_ = SaveIdKey(skinSelectionID);
    // Noting the value now keeps FollowSelection from treating the selection already being worn as
    // a change. The key is stored so that it need not be built again every frame.
    selectionSeen_ = Store::Current().GetInt(selectionKey_, 0);
  }
  const Skin* skin = ChosenSkin();
  if (skin != nullptr && skin->Template() != nullptr) {
    Dress(*skin);
    return;
  }
  Log::Error(std::string("MyPlayer: the skin catalogue has no skin named \"") + DEFAULT_SKIN_NAME +
             "\".");
}

void MyPlayer::FollowSelection() {
  if (skinSelectionID == SaveID::None || Worn() == nullptr) return;
  const int32_t selected = Store::Current().GetInt(selectionKey_, 0);
  if (selected == selectionSeen_) return;
  // Recorded before the skin is checked, so a selection that cannot be worn is tried once and not
  // on every frame.
  selectionSeen_ = selected;
  const Skin* skin = ChosenSkin();
  if (skin == nullptr || skin == Worn() || skin->Template() == nullptr) return;
  Dress(*skin);
  for (CPUPlayer* rival : FindObjectsOfType<CPUPlayer>()) {
    if (rival->Worn() != skin) continue;
    // A rival for whom no other skin can be drawn keeps the one it has.
    if (const Skin* other = rival->DrawRivalSkin()) rival->Dress(*other);
  }
}

void MyPlayer::Update() {
  // Runs ahead of the pause check, so a newly stored skin is put on even while the game is paused.
  FollowSelection();
  // A drag on the pause card must not steer the held runner.
  if (GamePause::IsPaused()) return;
  CountDownInvincible();
  const TouchPhase phase = Input::GetTouchPhase();
  touchPos = Input::GetTouchPosition();
  pos = transform().position();
  // Handled before the running check, so a finger put down before the race starts already has its
  // reference point when the runner sets off.
  if (phase == TouchPhase::Began) {
    startTouchPos = touchPos;
    startPosX = pos.x;
  }
  if (!isRun()) return;
  ForwardStep(pos, PLAYER_SPEED_BUFF);
  // The offset is taken from the touch's start, not added up per frame: 150 pixels to the right
  // puts the runner 1.5 units right of `startPosX`, and dragging back returns it there.
  if (phase == TouchPhase::Moved) pos.x = startPosX + (touchPos.x - startTouchPos.x) * SWIPE_RATE;
  MoveBody();
}

void MyPlayer::Goal(bool lose) {
  Player::Goal(lose);
  if (GameStateManager* state = GameStateManager::Instance()) state->EndEvent.Invoke();
}

void MyPlayer::Submerge() {
  Player::Submerge();
  if (GameStateManager* state = GameStateManager::Instance()) state->EndEvent.Invoke();
  // Sinking ends the race at once but delays the failure result. The manager is looked up again
  // when the delay is over, since it may no longer exist by then.
  After(GameStateManager::WAIT_FAILED_SECOND, [] {
    if (GameStateManager* s = GameStateManager::Instance()) s->FailedEvent.Invoke();
  });
}

// Raises the result alone; the end event comes from Goal.
void MyPlayer::Win() {
  if (GameStateManager* state = GameStateManager::Instance()) state->CompletedEvent.Invoke();
}

void MyPlayer::Lose() {
  if (GameStateManager* state = GameStateManager::Instance()) state->FailedEvent.Invoke();
}

void MyPlayer::Describe(TypeBuilder<MyPlayer>& t) {
  t.Field("skinSelectionID", &MyPlayer::skinSelectionID);
}

}  // namespace swell
