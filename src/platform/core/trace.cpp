/*
 * Builds trace events as JSON text and sends each finished line to a file or to a list in memory.
 * A TraceEvent's constructor starts the shared line with the clock fields and the name, the
 * chained calls append fields, and the destructor closes the object and hands the line over.
 * Opening either target closes the one before, so at most one is active.
 */
#include "platform/core/trace.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/number_text.h"

namespace swell {

namespace {
struct TraceState {
  FILE* file = nullptr;
  std::string path;
  bool writeFailed = false;
  bool memory = false;
  std::vector<std::string> lines;
  const TraceClock* clock = nullptr;
  std::string line;  // reused for every event: no allocation once it has grown
};
TraceState& State() {
  static TraceState s;
  return s;
}

// Says so once per file, on stderr (the log would write into the failing trace),
// and drops the lines that follow.
void NoteWriteFailure() {
  auto& s = State();
  if (s.writeFailed) return;
  s.writeFailed = true;
  std::fprintf(stderr, "swellsprint: writing the trace file %s failed: %s\n", s.path.c_str(),
               std::strerror(errno));
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void AppendJsonNumber(std::string& out, double value) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buf[kShortestTextSize];
  // Values are floats at heart: print the shortest form that reads back as the float.
  const float f = static_cast<float>(value);
  // A float 0.1 widened to double is 0.10000000149011612; it survives the round trip through
  // float, so it prints as 0.1. A value that needs double precision fails the comparison and is
  // printed as a double.
  const char* end =
      static_cast<double>(f) == value ? FormatShortest(buf, f) : FormatShortest(buf, value);
  out.append(buf, static_cast<size_t>(end - buf));
}

namespace Trace {
bool OpenFile(const std::string& path) {
  Close();
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  // The stream uses this buffer until it is closed, so it must outlive this call. One buffer is
  // enough because the previous file was closed above.
  static char buffer[1 << 16];
  std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
  State().file = f;
  State().path = path;
  State().writeFailed = false;
  return true;
}
void OpenMemory() {
  Close();
  State().writeFailed = false;
  State().memory = true;
  State().lines.clear();
}
std::vector<std::string> TakeLines() {
  std::vector<std::string> out;
  // The swap leaves an empty list and memory mode on, so later events go on collecting.
  out.swap(State().lines);
  return out;
}
void Close() {
  auto& s = State();
  // Closing writes out what is still buffered, so a write error may show up only here. The path is
  // kept for that message.
  if (s.file != nullptr && std::fclose(s.file) != 0) NoteWriteFailure();
  s.file = nullptr;
  s.memory = false;
}
bool Enabled() {
  return State().file != nullptr || State().memory;
}
void SetClock(const TraceClock* clock) {
  // Only the pointer is kept, and each event reads through it when it starts, so the clock must
  // live until it is replaced or set to null.
  State().clock = clock;
}
void Flush() {
  if (State().file != nullptr && std::fflush(State().file) != 0) NoteWriteFailure();
}
bool WriteFailed() {
  return State().writeFailed;
}
}  // namespace Trace

TraceEvent::TraceEvent(const char* name) : enabled_(Trace::Enabled()) {
  if (!enabled_) return;
  auto& s = State();
  // All events build in this one line, so an event must be finished before the next one starts;
  // clearing keeps the capacity.
  s.line.clear();
  const TraceClock zero;
  const TraceClock& c = s.clock != nullptr ? *s.clock : zero;
  s.line += "{\"frame\":";
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, c.frame);
  s.line.append(buf, r.ptr);
  s.line += ",\"t\":";
  AppendJsonNumber(s.line, c.time);
  s.line += ",\"ut\":";
  AppendJsonNumber(s.line, c.unscaledTime);
  s.line += ",\"ev\":";
  AppendJsonString(s.line, name);
}

TraceEvent::~TraceEvent() {
  if (!enabled_) return;
  auto& s = State();
  s.line += "}";
  if (s.memory) {
    // Copied rather than moved, so the shared line keeps its capacity for the next event.
    s.lines.push_back(s.line);
  } else if (s.file != nullptr && !s.writeFailed) {
    s.line += "\n";
    if (std::fwrite(s.line.data(), 1, s.line.size(), s.file) != s.line.size()) NoteWriteFailure();
  }
}

void TraceEvent::Key(const char* key) {
  auto& s = State();
  // The leading comma is always right, because the constructor has already written the clock
  // fields and the name.
  s.line += ',';
  AppendJsonString(s.line, key);
  s.line += ':';
}

TraceEvent& TraceEvent::Str(const char* key, std::string_view value) {
  if (enabled_) {
    Key(key);
    AppendJsonString(State().line, value);
  }
  return *this;
}
TraceEvent& TraceEvent::Int(const char* key, int64_t value) {
  if (enabled_) {
    Key(key);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    State().line.append(buf, r.ptr);
  }
  return *this;
}
TraceEvent& TraceEvent::Num(const char* key, double value) {
  if (enabled_) {
    Key(key);
    AppendJsonNumber(State().line, value);
  }
  return *this;
}
TraceEvent& TraceEvent::Bool(const char* key, bool value) {
  if (enabled_) {
    Key(key);
    State().line += value ? "true" : "false";
  }
  return *this;
}

}  // namespace swell
