#pragma once
// How a headless run turns its --dt into engine frames. The game is tuned at
// its own step; a longer requested step is played as equal sub-steps no longer
// than that, so every accepted --dt plays the same race.
#include <cstdint>

namespace swell {

// The step the game's movement, physics and timers are tuned for.
inline constexpr float kGameStep = 1.0f / 60.0f;
// The steps --dt accepts, in seconds.
inline constexpr float kMinRunStep = 1e-4f;
inline constexpr float kMaxRunStep = 0.1f;

struct HeadlessSteps {
  int subSteps = 1;           // engine frames per run frame
  float subStep = kGameStep;  // unscaled delta of each engine frame
};

HeadlessSteps StepsFor(float runStep);
// Run frames that make up `seconds` of game time (at least one), counted wide
// so a tiny step cannot overflow the count.
int64_t RunFramesFor(double seconds, float runStep);

}  // namespace swell
