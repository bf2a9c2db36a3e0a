#pragma once
// The publisher's analytics reports: level start and the two level-finish forms.
//
//   Analytics::ReportLevelStart("4");
//   Analytics::ReportLevelFinish(0.75f);
//   Analytics::ReportLevelFinish(true, 0.75f);
//
// Every report writes a trace event (`analytics.start`, `analytics.finish`)
// with the values sent, then goes to the installed backend. None is installed
// at first; the app calls UseDataDir() to append JSON lines to
// <data dir>/analytics.jsonl, and tests install a recording double.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace swell {

using AnalyticsValue = std::variant<std::string, double, bool>;
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void LevelStart(const std::string& levelText) = 0;
  virtual void LevelFinish(float score) = 0;
  virtual void LevelFinish(bool levelComplete, float score,
                           const AnalyticsProperties& properties) = 0;
};

namespace Analytics {
void ReportLevelStart(std::string_view levelText);
void ReportLevelFinish(float score);
void ReportLevelFinish(bool levelComplete, float score, const AnalyticsProperties& properties = {});
// Installs a backend (nullptr: none) and returns the previous one.
std::unique_ptr<AnalyticsBackend> InstallBackend(std::unique_ptr<AnalyticsBackend> backend);
// Installs the JSON-lines backend writing <dataDir>/analytics.jsonl (making
// the data folder when missing).
void UseDataDir(const std::filesystem::path& dataDir);
// A report that could not be written (logged where it failed): the run then
// ends with a non-zero status.
void NoteWriteFailed();
bool WriteFailed();
}  // namespace Analytics

// Appends one JSON object per report to a file in a folder that exists:
//   {"event":"level_start","level":"4"}
//   {"event":"level_finish","score":0.75}
//   {"event":"level_finish","complete":true,"score":0.75,"properties":{}}
// A file that cannot be written logs the path and the error, the report is
// dropped and Analytics::WriteFailed() turns true.
class JsonLinesAnalytics final : public AnalyticsBackend {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}
  void LevelStart(const std::string& levelText) override;
  void LevelFinish(float score) override;
  void LevelFinish(bool levelComplete, float score, const AnalyticsProperties& properties) override;
  const std::filesystem::path& File() const { return file_; }

 private:
  void Append(const std::string& line);
  std::filesystem::path file_;
};

}  // namespace swell
