#pragma once
// The vibration option: a switch that turns the haptics library on or off
// until the game is closed (nothing is stored), confirming each change with a
// pulse of `hapticTypes`, felt only when switching on since the library is
// already off otherwise. At start-up the switch is set to the library's
// current state, so it shows "off" again on the next level's screen.
#include "platform/core/component.h"
#include "platform/device/haptics.h"
#include "platform/ui/toggle.h"

namespace swell {

template <class T>
class TypeBuilder;

class VibrationOptionToggle : public Behaviour {
 public:
  Ref<Toggle> toggle;
  HapticTypes hapticTypes = HapticTypes::Success;

  void Start() override;

  static void Describe(TypeBuilder<VibrationOptionToggle>& t);

 private:
  void OnValueChanged(bool isOn);
};

}  // namespace swell
