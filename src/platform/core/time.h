#pragma once
// Game time as components read it. The engine advances it once per frame:
// unscaled delta is real time (or the fixed step of a headless run) and the
// scaled delta is that times the time scale. The wall clock is never read
// anywhere else.
#include <cstdint>

namespace swell {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  // -1 means "as fast as the display allows".
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Engine side.
  static void Reset();
  static void Advance(float unscaledDelta);
};

}  // namespace swell
