/*
 * Holds one shared clock that Advance() moves by a frame and the getters read. The trace is given
 * a pointer to that same clock, so its events carry the frame and times of the latest Advance().
 */
#include "platform/core/time.h"

#include "platform/core/trace.h"

namespace swell {

namespace {
struct TimeState {
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  int targetFrameRate = -1;
  TraceClock clock;
};
TimeState& S() {
  static TimeState s;
  return s;
}
}  // namespace

float Time::deltaTime() {
  return S().delta;
}
float Time::unscaledDeltaTime() {
  return S().unscaledDelta;
}
double Time::time() {
  return S().clock.time;
}
double Time::unscaledTime() {
  return S().clock.unscaledTime;
}
float Time::timeScale() {
  return S().scale;
}
void Time::SetTimeScale(float scale) {
  S().scale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
  return S().clock.frame;
}
int Time::targetFrameRate() {
  return S().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  S().targetFrameRate = fps;
}

void Time::Reset() {
  S() = TimeState{};
  Trace::SetClock(&S().clock);
}

void Time::Advance(float unscaledDelta) {
  auto& s = S();
  s.unscaledDelta = unscaledDelta;
  // An unscaled 0.02 at scale 0.5 gives 0.01; at scale 0 the scaled time stands still while the
  // frame count and unscaled time go on.
  s.delta = unscaledDelta * s.scale;
  s.clock.frame += 1;
  s.clock.time += s.delta;
  s.clock.unscaledTime += unscaledDelta;
  Trace::SetClock(&s.clock);
}

}  // namespace swell
