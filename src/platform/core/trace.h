#pragma once
// The event trace: one JSON object per line with frame, scaled time (t),
// unscaled time (ut) and the event name (ev), then the event's own fields.
//
//   TraceEvent("runner.goal").Str("runner", name).Bool("lose", lose);
//
// The line is written when the TraceEvent goes out of scope. When no trace is
// open, building an event costs one branch per field.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swell {

struct TraceClock {
  int64_t frame = 0;
  double time = 0;
  double unscaledTime = 0;
};

namespace Trace {
// Opens a file; returns false (and logs nothing) when it cannot be created.
bool OpenFile(const std::string& path);
// Keeps lines in memory instead (tests); returns them with TakeLines().
void OpenMemory();
std::vector<std::string> TakeLines();
void Close();
bool Enabled();
void SetClock(const TraceClock* clock);
void Flush();
// True once a write to the file opened last failed (reported once on stderr,
// later lines dropped); the closing write counts.
bool WriteFailed();
}  // namespace Trace

class TraceEvent {
 public:
  explicit TraceEvent(const char* name);
  ~TraceEvent();
  TraceEvent(const TraceEvent&) = delete;
  TraceEvent& operator=(const TraceEvent&) = delete;

  TraceEvent& Str(const char* key, std::string_view value);
  TraceEvent& Int(const char* key, int64_t value);
  TraceEvent& Num(const char* key, double value);
  TraceEvent& Bool(const char* key, bool value);

 private:
  void Key(const char* key);
  bool enabled_;
};

// Appends `text` to `out` as a JSON string literal (with quotes).
void AppendJsonString(std::string& out, std::string_view text);
// Shortest decimal form that reads back as the same float/double ("0.1", "7.575", "2").
void AppendJsonNumber(std::string& out, double value);

}  // namespace swell
