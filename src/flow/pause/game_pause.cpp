/*
 * Update watches for focus loss and the pause keys while racing_ is set, which the state manager's
 * ReadyEvent and EndEvent switch on and off. Hold makes every pause and Release undoes it, for
 * Resume and OnDestroy alike. Pause() goes straight to Hold, so it works outside the race as well.
 */
#include "flow/pause/game_pause.h"

#include "flow/state/game_state_manager.h"
#include "foundation/panels/ui_panel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace swell {

namespace {
void HoldSounds(bool held) {
  if (AudioSystem* audio = FindSystem<AudioSystem>()) audio->audio().SetPaused(held);
}
}  // namespace

bool GamePause::IsPaused() {
  return holding_ > 0;
}

void GamePause::Start() {
  GameStateManager* state = GameStateManager::Instance();
  // Without a state manager racing_ stays false, and only Pause() can stop the game.
  if (state == nullptr) return;
  Ref<GamePause> self(this);
  state->ReadyEvent.AddListener([self] {
    if (self) self->racing_ = true;
  });
  state->EndEvent.AddListener([self] {
    if (self) self->racing_ = false;
  });
}

void GamePause::Update() {
  // Escape or Back goes to the open panel first; it pauses only a bare race.
  if (!racing_ || paused_ || UiPanel::AnyOpen() || UiPanel::BackTakenThisFrame()) return;
  if (Input::FocusLost()) {
    Hold("focus");
  } else if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) {
    Hold("key");
  }
}

void GamePause::Pause() {
  Hold("call");
}

void GamePause::Hold(const char* reason) {
  // Returning here leaves the time scale, the sounds and the card untouched. The paused_ test also
  // keeps a second call from saving a time scale of 0, which Resume would then restore.
  if (paused_ || !UiPanel::MakeRoom()) return;
  paused_ = true;
  holding_ = holding_ + 1;
  timeScaleBefore_ = Time::timeScale();
  Time::SetTimeScale(0);
  HoldSounds(true);
  if (card) card->SetActive(true);
  TraceEvent("game.pause").Str("by", reason);
  PauseEvent.Invoke();
}

void GamePause::Resume() {
  if (!paused_) return;
  // Released first, so ResumeEvent's listeners already find the old time scale back.
  Release();
  if (card) card->SetActive(false);
  TraceEvent("game.resume");
  ResumeEvent.Invoke();
}

void GamePause::Release() {
  paused_ = false;
  holding_ = holding_ - 1;
  Time::SetTimeScale(timeScaleBefore_);
  HoldSounds(false);
}

void GamePause::OnDestroy() {
  // Leaving the scene while paused must not leave the next one frozen.
  if (paused_) Release();
}

void GamePause::Describe(TypeBuilder<GamePause>& t) {
  using Self = GamePause;
  t.Field("card", &Self::card)
      .Field("PauseEvent", &Self::PauseEvent)
      .Field("ResumeEvent", &Self::ResumeEvent)
      .Op("Pause", &Self::Pause)
      .Op("Resume", &Self::Resume);
}

}  // namespace swell
