/*
 * Plays one race through the touch input. Each Drive call first notes when the race started, ended
 * and got its result, then moves a small state machine from a tap through steering to the release.
 * Finished and Summary read what Drive recorded, so Drive has to keep running until Finished is
 * true. A time below zero means that moment has not come yet.
 */
#include "app/autoplay.h"

#include <cmath>

#include "flow/state/game_state_manager.h"
#include "foundation/save/save_util.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/render/scene_components.h"

namespace swell {

void AutoplayBot::Drive(InputSystem& input) {
  const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
  GameStateManager* state = GameStateManager::Instance();
  const double now = Time::unscaledTime();
  if (state != nullptr) {
    if (startTime_ < 0 && state->IsPlaying()) startTime_ = now;
    // An end counts only after a start, so the idle time before the race is not taken for its end.
    if (startTime_ >= 0 && endTime_ < 0 && !state->IsPlaying()) endTime_ = now;
    if (resultTime_ < 0 && state->Resulted()) {
      resultTime_ = now;
      result_ = state->CompleteFlag() ? "completed" : "failed";
    }
  }
  ++framesInStage_;
  switch (stage_) {
    case Stage::TapDown:
      // Give the scene a few frames to settle before tapping.
      if (framesInStage_ < 5) break;
      input.TouchDown(centre);
      stage_ = Stage::TapUp;
      framesInStage_ = 0;
      break;
    case Stage::TapUp:
      input.TouchUp(centre);
      stage_ = Stage::WaitStart;
      framesInStage_ = 0;
      break;
    case Stage::WaitStart:
      if (startTime_ >= 0) {
        input.TouchDown(centre);
        touching_ = true;
        startTouchX_ = centre.x;
        stage_ = Stage::Steering;
        framesInStage_ = 0;
      }
      break;
    case Stage::Steering: {
      if (endTime_ >= 0) {
        input.TouchUp(centre);
        touching_ = false;
        stage_ = Stage::Done;
        break;
      }
      // A slow weave of 1.2 units either side (120 px of drag), period 4 s.
      const double t = now - startTime_;
      // The offset is from the first touch, not the last one, so it never builds up: 120 px right
      // at t = 1, back at t = 2, 120 px left at t = 3.
      const float x =
          startTouchX_ + 120.0f * static_cast<float>(std::sin(t * 2 * 3.14159265 / 4.0));
      input.TouchMove(Vec2(x, centre.y));
      break;
    }
    case Stage::Done:
      break;
  }
}

bool AutoplayBot::Finished() const {
  // The small allowance keeps rounding in summed frame times from costing one more frame.
  return resultTime_ >= 0 && Time::unscaledTime() >= resultTime_ + 1.0 - 1e-9;
}

RaceSummary AutoplayBot::Summary() const {
  RaceSummary s;
  s.result = result_;
  s.raceSeconds = startTime_ >= 0 && endTime_ >= 0 ? endTime_ - startTime_ : 0;
  s.score = SaveUtil::LoadFloat("Score");
  return s;
}

}  // namespace swell
