#pragma once
// Debug and start-up helpers: a fixed frame rate, time scaling while a key
// is held, screenshots while a key is held.
#include <string>

#include "platform/core/component.h"
#include "platform/input/key.h"

namespace swell {

template <class T>
class TypeBuilder;

class FrameRateChanger {
 public:
  // Runs once when the game starts, before the first scene loads.
  static void Setting();
};

class TimeDebugger : public Behaviour {
 public:
  Key quickKeyCode = Key::Alpha1;
  float quickScale = 3;
  Key slowKeyCode = Key::Alpha2;
  float slowScale = 0.1f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<TimeDebugger>& t);

 private:
  float defaultTimeScale = 1;
};

class ScreenShotCapturer : public Behaviour {
 public:
  Key keyCode = Key::LeftShift;

  void Update() override;
  void Capture(std::string filePath);

  static void Describe(TypeBuilder<ScreenShotCapturer>& t);
};

}  // namespace swell
