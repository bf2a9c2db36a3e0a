#include "feedback/options/vibration_option_toggle.h"

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"

namespace swell {

void VibrationOptionToggle::Start() {
  Toggle* t = toggle.Get();
  if (t == nullptr) {
    Log::Error(gameObject().name() + ": VibrationOptionToggle.toggle is not set.");
    return;
  }
  // Shows the switch as it is; the library is neither read from nor set by the scene.
  t->SetIsOn(Haptics::HapticsActive());
  Ref<VibrationOptionToggle> self(this);
  t->onValueChanged.AddListener([self](bool isOn) {
    if (VibrationOptionToggle* option = self.Get()) option->OnValueChanged(isOn);
  });
}

void VibrationOptionToggle::OnValueChanged(bool isOn) {
  TraceEvent("option.vibration").Bool("on", isOn);
  Haptics::SetHapticsActive(isOn);
  Haptics::HapticPulse(hapticTypes);
}

void VibrationOptionToggle::Describe(TypeBuilder<VibrationOptionToggle>& t) {
  t.Field("toggle", &VibrationOptionToggle::toggle)
      .Field("hapticTypes", &VibrationOptionToggle::hapticTypes);
}

}  // namespace swell
