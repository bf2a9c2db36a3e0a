#pragma once
// Haptics: typed pulses, transient taps, plain vibration and a global switch,
// process-wide as a phone's haptics library is.
//
//   Haptics::HapticPulse(HapticTypes::Success);
//   Haptics::TransientTap(0.5f, 0.5f);
//   Haptics::Vibrate(500, 127);
//   Haptics::SetHapticsActive(false);
//
// Calls go to the installed backend (none by default; the app installs the
// controller-rumble one, tests a recording one). The switch is the haptics
// library's: while it is off, pulses and taps are not felt; a plain vibration
// is a direct call to the device's vibrator and is felt either way. Every
// call, felt or not, writes a `haptic` trace event with its kind, its values
// and `active` (the switch).
#include <memory>

#include "platform/core/enum_table.h"

namespace swell {

// clang-format off
#define SWELL_HAPTIC_TYPES(X)                                                     \
  X(Selection, 0) X(Success, 1) X(Warning, 2) X(Failure, 3)                      \
  X(LightImpact, 4) X(MediumImpact, 5) X(HeavyImpact, 6) X(RigidImpact, 7)       \
  X(SoftImpact, 8) X(None, 9)
// clang-format on
SWELL_ENUM(HapticTypes, int32_t, SWELL_HAPTIC_TYPES)

const char* HapticTypeName(HapticTypes type);

// What a device does with the calls that are to be felt.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Pulse(HapticTypes type) = 0;
  // intensity and sharpness in 0..1.
  virtual void Transient(float intensity, float sharpness) = 0;
  // amplitude 0..255.
  virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

namespace Haptics {
void HapticPulse(HapticTypes type);
void TransientTap(float intensity, float sharpness);
void Vibrate(long long milliseconds, int amplitude);
void SetHapticsActive(bool active);
bool HapticsActive();
// Installs a backend (nullptr: none) and returns the previous one.
std::unique_ptr<HapticsBackend> InstallBackend(std::unique_ptr<HapticsBackend> backend);
}  // namespace Haptics

// Rumble on the first game controller, opened when the first call arrives;
// nothing when no controller is connected.
std::unique_ptr<HapticsBackend> MakeControllerRumbleHaptics();

}  // namespace swell
