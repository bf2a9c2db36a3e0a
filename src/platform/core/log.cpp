/*
 * Delivers each log line to the active captures, to stderr and to an open trace. The functions in
 * Log all end in LogDispatch, which does the routing. Captures form a linked stack headed by
 * g_capture; nested ones each receive the line, and stderr stays silent while one exists.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/trace.h"

namespace swell {

namespace {
LogCapture* g_capture = nullptr;
LogLevel g_console_level = LogLevel::Info;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached for a value outside the enumerators, such as a cast integer.
  return "info";
}

void LogDispatch(LogLevel level, std::string_view text) {
  for (LogCapture* c = g_capture; c != nullptr; c = c->previous_) {
    c->lines_.push_back({level, std::string(text)});
  }
  if (level >= g_console_level && g_capture == nullptr) {
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  if (Trace::Enabled()) {
    TraceEvent("log").Str("level", LogLevelName(level)).Str("text", text);
  }
}

namespace Log {
void Info(std::string_view text) {
  LogDispatch(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  LogDispatch(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  LogDispatch(LogLevel::Error, text);
}
void Write(LogLevel level, std::string_view text) {
  LogDispatch(level, text);
}
void SetConsoleLevel(LogLevel level) {
  g_console_level = level;
}
}  // namespace Log

LogCapture::LogCapture() : previous_(g_capture) {
  g_capture = this;
}
LogCapture::~LogCapture() {
  // Captures must end in reverse order of creation, or the head would point at the wrong one.
  g_capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& l : lines_) {
    // Compares the whole text, not a part of it.
    if (l.level == level && l.text == text) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == level ? 1 : 0;
  return n;
}

}  // namespace swell
