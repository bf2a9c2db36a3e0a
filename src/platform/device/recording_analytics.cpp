/*
 * Records analytics reports as text lines in a vector shared by the backend and the scope object.
 * ScopedRecordingAnalytics installs the recorder, holds the backend it replaced and reinstalls
 * that one at the end. Nested scopes must therefore end in reverse order.
 */
#include "platform/device/recording_analytics.h"

#include "platform/core/trace.h"

namespace swell {

namespace {
std::string Number(double v) {
  std::string out;
  AppendJsonNumber(out, v);
  return out;
}
}  // namespace

void RecordingAnalytics::LevelStart(const std::string& levelText) {
  calls_->push_back("start " + levelText);
}

void RecordingAnalytics::LevelFinish(float score) {
  calls_->push_back("finish " + Number(score));
}

void RecordingAnalytics::LevelFinish(bool levelComplete, float score,
                                     const AnalyticsProperties& properties) {
  std::string call =
      std::string("finish complete=") + (levelComplete ? "true " : "false ") + Number(score) + " {";
  bool first = true;
  for (const auto& [key, value] : properties) {
    // The map sorts its keys, so a "mode" of hard and a true "bonus" are recorded as
    // {bonus=true,mode=hard}.
    call += (first ? "" : ",") + key + "=";
    first = false;
    if (const auto* text = std::get_if<std::string>(&value)) call += *text;
    if (const auto* number = std::get_if<double>(&value)) call += Number(*number);
    if (const auto* flag = std::get_if<bool>(&value)) call += *flag ? "true" : "false";
  }
  calls_->push_back(call + "}");
}

// calls_ is declared before previous_, so the vector exists by the time the recorder is given it.
ScopedRecordingAnalytics::ScopedRecordingAnalytics()
    : calls_(std::make_shared<std::vector<std::string>>()),
      previous_(Analytics::InstallBackend(std::make_unique<RecordingAnalytics>(calls_))) {}

ScopedRecordingAnalytics::~ScopedRecordingAnalytics() {
  // The recorder comes back as the ignored result and is destroyed here.
  Analytics::InstallBackend(std::move(previous_));
}

}  // namespace swell
