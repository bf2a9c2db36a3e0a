/*
 * Enters the feedback components and the haptic pulse enum in the shared type registry, after
 * running the audio registration that it depends on for nothing but order here. Each component is
 * added with Behaviour as its base and a string literal as its name, so renaming a C++ class
 * leaves its registered name unchanged.
 */
#include "feedback/feedback_types.h"

#include "feedback/haptics/haptic_vibrations.h"
#include "feedback/options/audio_option_toggle.h"
#include "feedback/options/option_toggle_image.h"
#include "feedback/options/url_opener.h"
#include "feedback/options/vibration_option_toggle.h"
#include "feedback/sound/se_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterFeedbackTypes() {
  RegisterAudioTypes();
  auto& r = TypeRegistry::Get();
  r.Add<SEManager, Behaviour>("SEManager");
  r.AddEnum<HapticTypes>();
  r.Add<SimpleHapticVibration, Behaviour>("SimpleHapticVibration");
  r.Add<SimpleTransientHapticVibration, Behaviour>("SimpleTransientHapticVibration");
  r.Add<SimpleContinuousHapticVibration, Behaviour>("SimpleContinuousHapticVibration");
  r.Add<AudioOptionToggle, Behaviour>("AudioOptionToggle");
  r.Add<VibrationOptionToggle, Behaviour>("VibrationOptionToggle");
  r.Add<OptionToggleImage, Behaviour>("OptionToggleImage");
  r.Add<URLOpener, Behaviour>("URLOpener");
}

}  // namespace swell
