/*
 * Polls the game state and latches the unscaled times of start, end and result, where a negative
 * time means not seen yet. Everything else is derived from these, so a phase that passes between
 * two calls is missed.
 */
#include "bots/race_watcher.h"

#include "flow/state/game_state_manager.h"
#include "foundation/save/save_util.h"
#include "platform/core/time.h"

namespace swell {

void RaceWatcher::Watch() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  const double now = Time::unscaledTime();
  if (startTime_ < 0 && state->IsPlaying()) startTime_ = now;
  if (startTime_ >= 0 && endTime_ < 0 && !state->IsPlaying()) endTime_ = now;
  if (resultTime_ < 0 && state->Resulted()) {
    resultTime_ = now;
    result_ = state->CompleteFlag() ? "completed" : "failed";
  }
}

// A result at 42 s finishes at 43 s; the tolerance keeps rounding from costing an extra frame.
bool RaceWatcher::Finished() const {
  return resultTime_ >= 0 && Time::unscaledTime() >= resultTime_ + 1.0 - 1e-9;
}

double RaceWatcher::RaceSeconds() const {
  return Started() && Ended() ? endTime_ - startTime_ : 0;
}

RaceSummary RaceWatcher::Summary() const {
  RaceSummary s;
  s.result = result_;
  s.raceSeconds = RaceSeconds();
  s.score = SaveUtil::LoadFloat("Score");
  return s;
}

}  // namespace swell
