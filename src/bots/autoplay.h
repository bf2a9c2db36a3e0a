#pragma once
// The race bot: plays one race as a finger would, for a player model. It
// taps "tap to play", puts the finger down when the race starts and drags it
// to the model's aim every frame (a model that does not steer never touches
// the screen again), lifts it at the end, and reports the level's result.
// Without a model it plays the sharp one, the headless demo's player.
#include <memory>

#include "bots/profiles/player_model.h"
#include "bots/race_watcher.h"
#include "platform/core/object.h"

namespace swell {

class InputSystem;
class MyPlayer;

class AutoplayBot {
 public:
  AutoplayBot();
  explicit AutoplayBot(std::unique_ptr<PlayerModel> model);
  ~AutoplayBot();

  // Pushes this frame's touches (called by the input service before each frame).
  void Drive(InputSystem& input);
  // Watches the level's phases; true once the run should stop (1 s after the result).
  bool Finished() const { return watcher_.Finished(); }
  RaceSummary Summary() const { return watcher_.Summary(); }
  const RaceWatcher& Watcher() const { return watcher_; }

 private:
  enum class Stage { TapDown, TapUp, WaitStart, Steering, Done };
  std::unique_ptr<PlayerModel> model_;
  Stage stage_ = Stage::TapDown;
  int framesInStage_ = 0;
  bool touching_ = false;
  RaceWatcher watcher_;
  Ref<MyPlayer> runner_;  // found once the race is on
  float startTouchX_ = 0;
};

}  // namespace swell
