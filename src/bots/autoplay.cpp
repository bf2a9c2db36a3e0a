/*
 * Plays a race through touches as a small state machine, one step per Drive call: tap, wait for
 * the start, hold and drag, lift. The watcher tells when the race starts and ends, and the model
 * tells where to steer.
 */
#include "bots/autoplay.h"

#include "bots/profiles/sharp.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "race/runner/my_player.h"

namespace swell {

namespace {
// The player's runner moves this far per pixel of drag.
constexpr float kSwipeUnitsPerPixel = 0.01f;
}  // namespace

AutoplayBot::AutoplayBot() : AutoplayBot(std::make_unique<SharpModel>()) {}
AutoplayBot::AutoplayBot(std::unique_ptr<PlayerModel> model) : model_(std::move(model)) {}
AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Drive(InputSystem& input) {
  const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
  const double now = Time::unscaledTime();
  watcher_.Watch();
  ++framesInStage_;
  switch (stage_) {
    case Stage::TapDown:
      // Give the scene a few frames to settle before tapping.
      if (framesInStage_ < 5) break;
      // Press and release go out in separate Drive calls, so the finger is down for a frame.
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
      if (watcher_.Started()) {
        // The count restarts with the race; Drive increments it before steering, so the model's
        // first view has frame 1.
        framesInStage_ = 0;
        if (!model_->Steers()) {
          stage_ = Stage::Done;
          break;
        }
        input.TouchDown(centre);
        touching_ = true;
        startTouchX_ = centre.x;
        stage_ = Stage::Steering;
      }
      break;
    case Stage::Steering: {
      if (watcher_.Ended()) {
        input.TouchUp(centre);
        touching_ = false;
        stage_ = Stage::Done;
        break;
      }
      if (!runner_) runner_ = FindObjectOfType<MyPlayer>();
      SteerView view;
      view.frame = framesInStage_;
      view.raceTime = now - watcher_.StartTime();
      view.runner = runner_.Get();
      const float aim = model_->Aim(view);
      // Measured from where the finger went down, not from the last move: an aim of 1.5 puts the
      // touch 150 pixels right of that point.
      input.TouchMove(Vec2(startTouchX_ + aim / kSwipeUnitsPerPixel, centre.y));
      break;
    }
    case Stage::Done:
      break;
  }
}

}  // namespace swell
