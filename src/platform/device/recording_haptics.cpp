/*
 * Records the haptic calls that reach the backend as text lines in a shared vector. The scope
 * object swaps the recorder in and turns haptics on, since calls made while the switch is off
 * never get this far, and its destructor restores both.
 */
#include "platform/device/recording_haptics.h"

#include <string>

#include "platform/core/trace.h"

namespace swell {

namespace {
std::string Number(double v) {
  std::string out;
  AppendJsonNumber(out, v);
  return out;
}
}  // namespace

void RecordingHaptics::Pulse(HapticTypes type) {
  calls_->push_back(std::string("pulse ") + HapticTypeName(type));
}

void RecordingHaptics::Transient(float intensity, float sharpness) {
  calls_->push_back("transient " + Number(intensity) + " " + Number(sharpness));
}

void RecordingHaptics::Vibrate(int milliseconds, int amplitude) {
  calls_->push_back("vibrate " + std::to_string(milliseconds) + " " + std::to_string(amplitude));
}

// previousActive_ is read before the body turns the switch on; read afterwards, it would be true
// whatever had been set before.
ScopedRecordingHaptics::ScopedRecordingHaptics()
    : calls_(std::make_shared<std::vector<std::string>>()),
      previous_(Haptics::InstallBackend(std::make_unique<RecordingHaptics>(calls_))),
      previousActive_(Haptics::HapticsActive()) {
  Haptics::SetHapticsActive(true);
}

ScopedRecordingHaptics::~ScopedRecordingHaptics() {
  Haptics::InstallBackend(std::move(previous_));
  Haptics::SetHapticsActive(previousActive_);
}

}  // namespace swell
