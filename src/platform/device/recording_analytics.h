#pragma once
// A test double for the analytics backend: keeps every report as a line,
// "start 4", "finish 0.5", "finish complete=true 0.5 {key=value}".
#include <memory>
#include <string>
#include <vector>

#include "platform/device/analytics.h"

namespace swell {

class RecordingAnalytics final : public AnalyticsBackend {
 public:
  explicit RecordingAnalytics(std::shared_ptr<std::vector<std::string>> calls)
      : calls_(std::move(calls)) {}
  void LevelStart(const std::string& levelText) override;
  void LevelFinish(float score) override;
  void LevelFinish(bool levelComplete, float score, const AnalyticsProperties& properties) override;

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
};

// Installs a RecordingAnalytics for its lifetime and puts the previous backend back afterwards.
class ScopedRecordingAnalytics {
 public:
  ScopedRecordingAnalytics();
  ~ScopedRecordingAnalytics();
  ScopedRecordingAnalytics(const ScopedRecordingAnalytics&) = delete;
  ScopedRecordingAnalytics& operator=(const ScopedRecordingAnalytics&) = delete;
  const std::vector<std::string>& Calls() const { return *calls_; }

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
  std::unique_ptr<AnalyticsBackend> previous_;
};

}  // namespace swell
