#pragma once
// A test double for the haptics backend: keeps every call that was to be felt,
// written as "pulse Success", "transient 0.5 0.25", "vibrate 500 127".
#include <memory>
#include <string>
#include <vector>

#include "platform/device/haptics.h"

namespace swell {

class RecordingHaptics final : public HapticsBackend {
 public:
  explicit RecordingHaptics(std::shared_ptr<std::vector<std::string>> calls)
      : calls_(std::move(calls)) {}
  void Pulse(HapticTypes type) override;
  void Transient(float intensity, float sharpness) override;
  void Vibrate(int milliseconds, int amplitude) override;

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
};

// Installs a RecordingHaptics and switches haptics on for its lifetime; the
// previous backend and switch come back afterwards.
class ScopedRecordingHaptics {
 public:
  ScopedRecordingHaptics();
  ~ScopedRecordingHaptics();
  ScopedRecordingHaptics(const ScopedRecordingHaptics&) = delete;
  ScopedRecordingHaptics& operator=(const ScopedRecordingHaptics&) = delete;
  const std::vector<std::string>& Calls() const { return *calls_; }
  void Clear() { calls_->clear(); }

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
  std::unique_ptr<HapticsBackend> previous_;
  bool previousActive_;
};

}  // namespace swell
