#pragma once
// The sound option: a switch that turns all sound on or off at once (the
// listener's overall volume) and remembers the choice in the store under
// "AudioOption", 1 for on and 0 for off. The first launch stores 1. Any other
// stored value (2, a float, a text) reads as off and is reported once;
// switching on stores 1 again.
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/ui/toggle.h"

namespace swell {

template <class T>
class TypeBuilder;

class AudioOptionToggle : public Behaviour {
 public:
  static constexpr std::string_view KEY = "AudioOption";

  Ref<Toggle> toggle;
  Ref<AudioSource> audioSource;  // optional click on a change

  void Start() override;

  static void Describe(TypeBuilder<AudioOptionToggle>& t);

 private:
  void OnValueChanged(bool isOn);
};

}  // namespace swell
