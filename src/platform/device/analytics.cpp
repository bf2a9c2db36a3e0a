/*
 * Sends each level report to the trace and then to one process-wide backend, if there is one. With
 * no backend installed, reports are still traced. The write-failure flag is kept apart from the
 * backend, so a failure once noted outlasts a change of backend.
 */
#include "platform/device/analytics.h"

#include "platform/core/trace.h"

namespace swell {

namespace {
std::unique_ptr<AnalyticsBackend>& Backend() {
  static std::unique_ptr<AnalyticsBackend> backend;
  return backend;
}
bool& WriteFailedFlag() {
  static bool failed = false;
  return failed;
}
}  // namespace

namespace Analytics {

void ReportLevelStart(std::string_view levelText) {
  TraceEvent("analytics.start").Str("level", levelText);
  if (Backend()) Backend()->LevelStart(std::string(levelText));
}

void ReportLevelFinish(float score) {
  TraceEvent("analytics.finish").Num("score", score);
  if (Backend()) Backend()->LevelFinish(score);
}

void ReportLevelFinish(bool levelComplete, float score, const AnalyticsProperties& properties) {
  {
    // The inner block ends the event's life before the backend is called, the order the other
    // reports get from their temporaries.
    TraceEvent event("analytics.finish");
    event.Bool("complete", levelComplete).Num("score", score);
    for (const auto& [key, value] : properties) {
      const std::string field = "property." + key;
      if (const auto* text = std::get_if<std::string>(&value)) event.Str(field.c_str(), *text);
      if (const auto* number = std::get_if<double>(&value)) event.Num(field.c_str(), *number);
      if (const auto* flag = std::get_if<bool>(&value)) event.Bool(field.c_str(), *flag);
    }
  }
  if (Backend()) Backend()->LevelFinish(levelComplete, score, properties);
}

std::unique_ptr<AnalyticsBackend> InstallBackend(std::unique_ptr<AnalyticsBackend> backend) {
  // After the swap the parameter holds the old backend, which the caller now owns; ignoring the
  // result destroys it.
  std::swap(Backend(), backend);
  return backend;
}

void NoteWriteFailed() {
  WriteFailedFlag() = true;
}

bool WriteFailed() {
  return WriteFailedFlag();
}

void UseDataDir(const std::filesystem::path& dataDir) {
  // The data folder, like the save's, is made when missing; nothing else is.
  std::error_code ec;
  // The error_code form does not throw for a folder that cannot be made; the trouble shows when a
  // report cannot open its file.
  std::filesystem::create_directories(dataDir, ec);
  InstallBackend(std::make_unique<JsonLinesAnalytics>(dataDir / "analytics.jsonl"));
}

}  // namespace Analytics

}  // namespace swell
