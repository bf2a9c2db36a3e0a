#pragma once
// The engine log: information, warnings and errors. Lines go to stderr and,
// when a trace is open, into it as `log` events. Tests capture them with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace swell {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Lines below this level are not printed to stderr (they still reach captures and the trace).
void SetConsoleLevel(LogLevel level);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line logged while it lives (nesting allowed).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void LogDispatch(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  LogCapture* previous_;
};

}  // namespace swell
