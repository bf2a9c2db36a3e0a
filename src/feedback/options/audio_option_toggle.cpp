/*
 * Carries the sound choice between the store, the switch and the listener's volume. Start goes
 * from store to switch and volume, creating the key if it is absent; after that each change of the
 * switch goes the other way, to the store first and then to the volume.
 */
#include "feedback/options/audio_option_toggle.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/store/current_store.h"

namespace swell {

namespace {

void ApplyVolume(bool on) {
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
  TraceEvent("option.sound").Bool("on", on);
}

void StoreOption(bool on) {
  KeyValueStore& store = Store::Current();
  store.SetInt(AudioOptionToggle::KEY, on ? 1 : 0);
  store.Flush();
}

// On only for the integer 1; anything else is off, and a value the game never
// writes is reported so a damaged save is visible.
bool StoredOptionIsOn() {
  const KeyValueStore& store = Store::Current();
  const auto type = store.TypeOf(AudioOptionToggle::KEY);
  // The fallback 0 is not enough to tell a real 0 from a value of another type, hence the separate
  // type check.
  const int32_t value = store.GetInt(AudioOptionToggle::KEY, 0);
  if (type != StoreValueType::Int || (value != 0 && value != 1)) {
    Log::Warning(std::string(AudioOptionToggle::KEY) +
                 ": the stored value is not 0 or 1; sound stays off until it is switched on.");
  }
  return type == StoreValueType::Int && value == 1;
}

}  // namespace

void AudioOptionToggle::Start() {
  // Must come before the read below, or a first launch would be reported as a damaged value and
  // start silent.
  if (!Store::Current().HasKey(KEY)) StoreOption(true);
  const bool on = StoredOptionIsOn();
  Toggle* t = toggle.Get();
  if (t == nullptr) {
    Log::Error(gameObject().name() + ": AudioOptionToggle.toggle is not set.");
    // The stored choice still governs the volume when there is no switch to show it.
    ApplyVolume(on);
    return;
  }
  // Set before the listener is attached, so this cannot reach OnValueChanged, which would
  // overwrite a damaged stored value and play the click.
  t->SetIsOn(on);
  ApplyVolume(on);
  Ref<AudioOptionToggle> self(this);
  t->onValueChanged.AddListener([self](bool isOn) {
    if (AudioOptionToggle* option = self.Get()) option->OnValueChanged(isOn);
  });
}

void AudioOptionToggle::OnValueChanged(bool isOn) {
  StoreOption(isOn);
  // Volume changes before the click plays, so switching on is heard and switching off is not.
  ApplyVolume(isOn);
  if (AudioSource* click = audioSource.Get()) click->Play();
}

void AudioOptionToggle::Describe(TypeBuilder<AudioOptionToggle>& t) {
  t.Field("toggle", &AudioOptionToggle::toggle)
      .Field("audioSource", &AudioOptionToggle::audioSource);
}

}  // namespace swell
