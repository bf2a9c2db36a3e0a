/*
 * Sets the target frame rate and polls keys each frame to change the time scale or request
 * screenshots. TimeDebugger remembers the scale found in Start() and returns to it when its keys
 * are released or it is destroyed.
 */
#include "foundation/presentation/debug_keys.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/render/screen_capture.h"

namespace swell {

void FrameRateChanger::Setting() {
  Time::SetTargetFrameRate(60);
}

void TimeDebugger::Start() {
  defaultTimeScale = Time::timeScale();
}

// The quick key wins while both are held. Releasing one with the other still down switches to the
// other's scale, as the release branch is reached only when neither is held. Without key activity
// the scale is left alone.
void TimeDebugger::Update() {
  if (Input::GetKey(quickKeyCode)) {
    Time::SetTimeScale(quickScale);
  } else if (Input::GetKey(slowKeyCode)) {
    Time::SetTimeScale(slowScale);
  } else if (Input::GetKeyUp(quickKeyCode) || Input::GetKeyUp(slowKeyCode)) {
    Time::SetTimeScale(defaultTimeScale);
  }
}

void TimeDebugger::OnDestroy() {
  // The time scale is shared by the whole game, so a key still held at destruction would otherwise
  // leave it altered.
  Time::SetTimeScale(defaultTimeScale);
}

void TimeDebugger::Describe(TypeBuilder<TimeDebugger>& t) {
  t.Field("quickKeyCode", &TimeDebugger::quickKeyCode)
      .Field("quickScale", &TimeDebugger::quickScale)
      .Field("slowKeyCode", &TimeDebugger::slowKeyCode)
      .Field("slowScale", &TimeDebugger::slowScale);
}

void ScreenShotCapturer::Update() {
  if (Input::GetKey(keyCode)) Capture("ScreenShot");
}

void ScreenShotCapturer::Capture(std::string filePath) {
  const std::string relative = "ScreenShot/" + filePath + ".png";
  ScreenCapture::Request(filePath);
  Log::Info("Captured : " + relative);
}

void ScreenShotCapturer::Describe(TypeBuilder<ScreenShotCapturer>& t) {
  t.Field("keyCode", &ScreenShotCapturer::keyCode).Op("Capture", &ScreenShotCapturer::Capture);
}

}  // namespace swell
