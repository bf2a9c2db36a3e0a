/*
 * Plays haptic calls as two-motor rumbles on a game controller through SDL. Pulse, Transient and
 * Vibrate each build a Rumble for Play, which asks Open for a usable controller first. The
 * library, its subsystem and the controller are kept between calls, so later calls reuse them
 * until the controller detaches or refuses a rumble.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/device/haptics.h"
#include "platform/sdl/sdl_library.h"

namespace swell {

namespace {

struct Rumble {
  float low;   // heavy motor, 0..1
  float high;  // light motor, 0..1
  int milliseconds;
};

// Phone pulses as two-motor rumbles: impacts by weight, notifications as a firmer buzz.
Rumble RumbleOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection:
      return {0.0f, 0.35f, 20};
    case HapticTypes::Success:
      return {0.3f, 0.6f, 90};
    case HapticTypes::Warning:
      return {0.5f, 0.5f, 120};
    case HapticTypes::Failure:
      return {0.8f, 0.4f, 160};
    case HapticTypes::LightImpact:
      return {0.1f, 0.4f, 30};
    case HapticTypes::MediumImpact:
      return {0.4f, 0.5f, 45};
    case HapticTypes::HeavyImpact:
      return {0.9f, 0.6f, 60};
    case HapticTypes::RigidImpact:
      return {0.3f, 1.0f, 25};
    case HapticTypes::SoftImpact:
      return {0.6f, 0.1f, 60};
    case HapticTypes::None:
      return {0, 0, 0};
  }
  // Reached only by a value outside the enumerators; the zero duration makes Play drop it, as it
  // does for None.
  return {0, 0, 0};
}

Uint16 Motor(float strength) {
  // Maps 0..1 onto SDL's 16-bit motor range: 0.5 gives 32767.5, rounded to 32768. The clamp keeps
  // 1.2 at 65535, within what the cast can hold.
  return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
}

class ControllerRumbleHaptics final : public HapticsBackend {
 public:
  ~ControllerRumbleHaptics() override {
    // The controller is closed before its subsystem is shut down. A non-null controller_ or a true
    // started_ implies that sdl_ was loaded.
    if (controller_ != nullptr) sdl_->GameControllerClose(controller_);
    if (started_) sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Pulse(HapticTypes type) override { Play(RumbleOf(type)); }
  void Transient(float intensity, float sharpness) override {
    // A sharp tap leans on the light motor, a dull one on the heavy motor.
    Play({intensity * (1 - sharpness), intensity * sharpness, 35});
  }
  void Vibrate(int milliseconds, int amplitude) override {
    const float strength = static_cast<float>(amplitude) / 255.0f;
    Play({strength, strength, milliseconds});
  }

 private:
  void Play(const Rumble& rumble) {
    // The duration is tested first, so an empty rumble neither loads SDL nor opens a controller.
    if (rumble.milliseconds <= 0 || !Open()) return;
    if (sdl_->GameControllerRumble(controller_, Motor(rumble.low), Motor(rumble.high),
                                   static_cast<Uint32>(rumble.milliseconds)) != 0) {
      // Unplugged or without motors: look for a controller again next time.
      sdl_->GameControllerClose(controller_);
      controller_ = nullptr;
    }
  }

  bool Open() {
    if (controller_ != nullptr && sdl_->GameControllerGetAttached(controller_)) return true;
    if (!started_) {
      // SDL is opened on the first pulse, not when the backend is installed.
      if (sdl_ == nullptr) sdl_ = LoadSdlLibrary();
      if (sdl_ == nullptr) return false;
      started_ = sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
      if (!started_) {
        Log::Warning(std::string("haptics: game controllers unavailable: ") + sdl_->GetError());
        return false;
      }
    }
    // A controller still held here has detached, so its handle is released before the search.
    if (controller_ != nullptr) {
      sdl_->GameControllerClose(controller_);
      controller_ = nullptr;
    }
    // The search ends at the first controller that opens; one that fails to open leaves
    // controller_ null, and the next index is tried.
    for (int i = 0; i < sdl_->NumJoysticks() && controller_ == nullptr; ++i) {
      if (sdl_->IsGameController(i)) controller_ = sdl_->GameControllerOpen(i);
    }
    return controller_ != nullptr;
  }

  const SdlLibrary* sdl_ = nullptr;
  bool started_ = false;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace

std::unique_ptr<HapticsBackend> MakeControllerRumbleHaptics() {
  return std::make_unique<ControllerRumbleHaptics>();
}

}  // namespace swell
