/*
 * Turns component fields into calls on the haptics library. Each component's Start passes through
 * to its own Play when playOnAwake is set, and Describe exposes that same Play as an operation, so
 * both routes give the same vibration. Play reads the fields at the moment of the call, so later
 * edits to them take effect on the next one.
 */
#include "feedback/haptics/haptic_vibrations.h"

#include "platform/core/type_registry.h"

namespace swell {

void SimpleHapticVibration::Start() {
  if (playOnAwake) Play();
}
void SimpleHapticVibration::Play() {
  Haptics::HapticPulse(type);
}
void SimpleHapticVibration::Describe(TypeBuilder<SimpleHapticVibration>& t) {
  using Self = SimpleHapticVibration;
  t.Field("playOnAwake", &Self::playOnAwake).Field("type", &Self::type).Op("Play", &Self::Play);
}

void SimpleTransientHapticVibration::Start() {
  if (playOnAwake) Play();
}
void SimpleTransientHapticVibration::Play() {
  Haptics::TransientTap(intensity, sharpness);
}
void SimpleTransientHapticVibration::Describe(TypeBuilder<SimpleTransientHapticVibration>& t) {
  using Self = SimpleTransientHapticVibration;
  t.Field("playOnAwake", &Self::playOnAwake)
      .Field("intensity", &Self::intensity)
      .Field("sharpness", &Self::sharpness)
      .Op("Play", &Self::Play);
}

void SimpleContinuousHapticVibration::Start() {
  if (playOnAwake) Play();
}
void SimpleContinuousHapticVibration::Play() {
  // This gate sits in Play rather than Start, so it also silences calls made through the
  // registered operation.
  if (!vibrateAndroid) return;
  // Single-precision products truncated toward zero: 0.7 s is 700 ms, not 699.
  const auto milliseconds = static_cast<long long>(duration * 1000.0f);
  // The default 0.5 gives 127.5 and so 127, and 1.0 gives 255; nothing here clamps an intensity
  // outside 0 to 1.
  const auto amplitude = static_cast<int>(intensity * 255.0f);
  Haptics::Vibrate(milliseconds, amplitude);
}
void SimpleContinuousHapticVibration::Describe(TypeBuilder<SimpleContinuousHapticVibration>& t) {
  using Self = SimpleContinuousHapticVibration;
  t.Field("playOnAwake", &Self::playOnAwake)
      .Field("vibrateAndroid", &Self::vibrateAndroid)
      .Field("intensity", &Self::intensity)
      .Field("duration", &Self::duration)
      .Op("Play", &Self::Play);
}

}  // namespace swell
