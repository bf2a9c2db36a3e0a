#pragma once
// Pausing the race. From the ready phase until the race ends, the window
// losing focus (or being minimised), Escape or the phone's back button stop
// the game: time scale 0, every sound held, the pause card shown; with a
// panel open (the card itself among them) the key is the panel's. Resume
// (the card's button) puts the time scale and the sounds back, so the race
// goes on from where it stopped. Pausing while paused changes nothing.
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world_value.h"

namespace swell {

template <class T>
class TypeBuilder;

class GamePause : public Behaviour {
 public:
  Ref<GameObject> card;  // shown while paused
  CallbackList PauseEvent;
  CallbackList ResumeEvent;

  // Whether a live GamePause holds the game (the player's steering waits for it).
  static bool IsPaused();
  bool Paused() const { return paused_; }

  void Pause();
  void Resume();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<GamePause>& t);

 private:
  void Hold(const char* reason);
  void Release();

  // Live pauses holding the game (one per scene at most in practice), kept by this world.
  static constexpr WorldValue<struct PausesHolding, int> holding_{};

  bool racing_ = false;
  bool paused_ = false;
  float timeScaleBefore_ = 1;
};

}  // namespace swell
