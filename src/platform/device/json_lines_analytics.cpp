/*
 * Writes each analytics report as one JSON object on its own line at the end of a file. The report
 * methods build the text piece by piece and hand it to Append, which opens, writes and closes the
 * file. Append returns no status: a failure is logged and noted for the whole run.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/device/analytics.h"

namespace swell {

void JsonLinesAnalytics::LevelStart(const std::string& levelText) {
  std::string line = "{\"event\":\"level_start\",\"level\":";
  AppendJsonString(line, levelText);
  Append(line + "}");
}

void JsonLinesAnalytics::LevelFinish(float score) {
  std::string line = "{\"event\":\"level_finish\",\"score\":";
  AppendJsonNumber(line, score);
  Append(line + "}");
}

void JsonLinesAnalytics::LevelFinish(bool levelComplete, float score,
                                     const AnalyticsProperties& properties) {
  std::string line = "{\"event\":\"level_finish\",\"complete\":";
  line += levelComplete ? "true" : "false";
  line += ",\"score\":";
  AppendJsonNumber(line, score);
  line += ",\"properties\":{";
  bool first = true;
  for (const auto& [key, value] : properties) {
    // The comma goes before each property but the first, so no properties give {} and two flags
    // give {"a":true,"b":false}, in the map's key order.
    if (!first) line += ',';
    first = false;
    AppendJsonString(line, key);
    line += ':';
    if (const auto* text = std::get_if<std::string>(&value)) AppendJsonString(line, *text);
    if (const auto* number = std::get_if<double>(&value)) AppendJsonNumber(line, *number);
    if (const auto* flag = std::get_if<bool>(&value)) line += *flag ? "true" : "false";
  }
  Append(line + "}}");
}

void JsonLinesAnalytics::Append(const std::string& line) {
  // Opened per report: reports are rare, and each one is on disk before the next frame.
  FILE* f = std::fopen(file_.c_str(), "a");
  if (f == nullptr) {
    Log::Error("analytics: cannot append to " + file_.string() + ": " + std::strerror(errno) +
               "; report dropped");
    Analytics::NoteWriteFailed();
    return;
  }
  const std::string text = line + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // errno is saved after each step because the next call may overwrite it.
  const int writeErrno = errno;
  // A short text may only reach the stdio buffer in fwrite, so a full disk can first show here.
  const bool flushed = std::fflush(f) == 0;
  const int flushErrno = errno;
  // fclose stands first so that short-circuiting cannot skip it after a failed write or flush. The
  // earliest failure is the one logged.
  if (std::fclose(f) != 0 || !written || !flushed) {
    const int code = !written ? writeErrno : !flushed ? flushErrno : errno;
    Log::Error("analytics: writing " + file_.string() + " failed: " + std::strerror(code));
    Analytics::NoteWriteFailed();
  }
}

}  // namespace swell
