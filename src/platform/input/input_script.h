#pragma once
// Input scripts: timed touch and key events, one JSON object per line.
//
//   {"t":0.5,"touch":"down","x":270,"y":480}
//   {"t":0.6,"touch":"move","x":300,"y":480}
//   {"t":0.9,"touch":"up","x":300,"y":480}
//   {"t":1.0,"key":"Space","down":true}
//   {"t":6.0,"window":"focus-lost"}     (or "focus-gained")
//
// `t` is unscaled game time in seconds since the script started. Positions
// are screen pixels, origin bottom-left, y up. "up" and "cancel" may leave
// out x and y (the touch lifts where it last was). Blank lines and lines
// starting with '#' are skipped. Events with equal times keep their order.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace swell {

class InputSystem;

struct TimedInputEvent {
  double time = 0;
  InputEvent event;
  bool operator==(const TimedInputEvent&) const = default;
};

// Longest script line and largest script read; anything longer is refused.
inline constexpr size_t kMaxInputScriptLine = 4096;
inline constexpr size_t kMaxInputScriptBytes = 16u << 20;

// Parses a whole script. On bad input returns nothing and sets `error` to
// "line N: <what is wrong>".
std::optional<std::vector<TimedInputEvent>> ParseInputScript(std::string_view text,
                                                             std::string* error);
// The same, reading `in` a line at a time: it stops at the first bad line (so
// an endless stream of garbage ends at once) and at kMaxInputScriptBytes.
std::optional<std::vector<TimedInputEvent>> ReadInputScript(std::istream& in, std::string* error);
// One script line (no newline) for the event.
std::string FormatInputScriptLine(const TimedInputEvent& event);

// Feeds a script's events into an InputSystem as time advances.
class ScriptedInput {
 public:
  explicit ScriptedInput(std::vector<TimedInputEvent> events);
  // Reads and parses a script file; on failure returns nothing and sets `error`.
  static std::optional<ScriptedInput> Load(const std::filesystem::path& path, std::string* error);

  // Pushes every event due at or before `time` (seconds since the start).
  void Advance(double time, InputSystem& input);
  bool Finished() const { return next_ >= events_.size(); }
  // Time of the last event, so a runner knows how long the script lasts.
  double Duration() const { return events_.empty() ? 0 : events_.back().time; }

 private:
  std::vector<TimedInputEvent> events_;
  size_t next_ = 0;
};

}  // namespace swell
