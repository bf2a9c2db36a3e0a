/*
 * Turns text scripts of timed input into event lists and back, and plays them into an InputSystem.
 * ParseInputScript and ReadInputScript both cut their source into lines and hand them to a
 * ScriptReader, which numbers them, checks them through ParseLine and keeps the state that spans
 * lines: the last touch position and the latest time. TakeEvents comes last and gives up the
 * events sorted by time. ScriptedInput::Load adds the file handling, and Advance walks the sorted
 * list with an index that only moves forward.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace swell {
namespace {

using Json = nlohmann::ordered_json;

// Searches by the names TouchActionName gives, so reading and writing scripts share one spelling.
std::optional<TouchAction> TouchActionFromName(std::string_view name) {
  for (TouchAction action :
       {TouchAction::Down, TouchAction::Move, TouchAction::Up, TouchAction::Cancel}) {
    if (name == TouchActionName(action)) return action;
  }
  return std::nullopt;
}

// The type test comes first because get<double>() throws for a value that is not a number.
bool IsFiniteNumber(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// Positions are floats: a number beyond a float's range would not survive the cast.
bool FitsFloat(const Json& value) {
  return IsFiniteNumber(value) &&
         std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// {"t": 6, "window": "focus-lost"}: the window lost (or regained) focus.
std::optional<TimedInputEvent> ParseWindowLine(const Json& json, double time,
                                               std::string* problem) {
  // ParseLine has already found "t" and "window", so a size of two means there is no other field.
  if (json.size() != 2) {
    *problem = "window events carry only \"t\" and \"window\"";
    return std::nullopt;
  }
  const Json& name = json["window"];
  for (WindowAction action : {WindowAction::FocusLost, WindowAction::FocusGained}) {
    if (name.is_string() && name.get<std::string>() == WindowActionName(action)) {
      return TimedInputEvent{time, WindowEvent{action}};
    }
  }
  *problem = "\"window\" must be \"focus-lost\" or \"focus-gained\"";
  return std::nullopt;
}

// Parses one line; `lastTouch` supplies the position of an "up" without x and y.
std::optional<TimedInputEvent> ParseLine(std::string_view line, Vec2& lastTouch,
                                         std::string* problem) {
  // The last three arguments mean no callback, no exceptions and comments allowed. Malformed text
  // comes back as a discarded value, which the next test catches.
  const Json json = Json::parse(line, nullptr, false, true);
  if (json.is_discarded() || !json.is_object()) {
    *problem = "not a JSON object";
    return std::nullopt;
  }
  for (const auto& item : json.items()) {
    static const char* kKnown[] = {"t", "touch", "x", "y", "key", "down", "window"};
    if (std::find(std::begin(kKnown), std::end(kKnown), item.key()) == std::end(kKnown)) {
      *problem = "unknown field \"" + item.key() + "\"";
      return std::nullopt;
    }
  }
  // contains() has to run first: operator[] on a const object requires the key to exist.
  if (!json.contains("t") || !IsFiniteNumber(json["t"]) || json["t"].get<double>() < 0) {
    *problem = "\"t\" must be a number of seconds, 0 or more";
    return std::nullopt;
  }
  TimedInputEvent result;
  result.time = json["t"].get<double>();
  if (json.contains("window")) return ParseWindowLine(json, result.time, problem);
  const bool isTouch = json.contains("touch");
  const bool isKey = json.contains("key");
  // Equal flags mean both fields or neither, and both cases are refused.
  if (isTouch == isKey) {
    *problem = "each line needs exactly one of \"touch\", \"key\" or \"window\"";
    return std::nullopt;
  }
  if (isTouch) {
    const Json& name = json["touch"];
    const auto action =
        name.is_string() ? TouchActionFromName(name.get<std::string>()) : std::nullopt;
    if (!action) {
      *problem = "\"touch\" must be \"down\", \"move\", \"up\" or \"cancel\"";
      return std::nullopt;
    }
    if (json.contains("down")) {
      *problem = "\"down\" belongs to key events";
      return std::nullopt;
    }
    const bool hasX = json.contains("x"), hasY = json.contains("y");
    const bool needsPosition = *action == TouchAction::Down || *action == TouchAction::Move;
    // "up" with neither coordinate passes, "up" with only "x" fails, and "down" with neither
    // fails. The hasX test also guards the lookups after it.
    if (hasX != hasY || (needsPosition && !hasX) ||
        (hasX && (!IsFiniteNumber(json["x"]) || !IsFiniteNumber(json["y"])))) {
      *problem = "touch needs numbers \"x\" and \"y\" (optional only for up and cancel)";
      return std::nullopt;
    }
    if (hasX && (!FitsFloat(json["x"]) || !FitsFloat(json["y"]))) {
      *problem = "\"x\" and \"y\" are too large for a screen position";
      return std::nullopt;
    }
    // Remembered across lines: after a move to (300, 480), an "up" without coordinates lifts at
    // (300, 480). Before any position has been given it is (0, 0).
    if (hasX) lastTouch = Vec2(json["x"].get<float>(), json["y"].get<float>());
    result.event = TouchEvent{*action, lastTouch};
    return result;
  }
  const Json& name = json["key"];
  const auto key = name.is_string() ? KeyFromName(name.get<std::string>()) : std::nullopt;
  if (!key) {
    *problem = "unknown key " + name.dump();
    return std::nullopt;
  }
  // "down" must be written out even though KeyEvent defaults to true.
  if (!json.contains("down") || !json["down"].is_boolean() || json.contains("x") ||
      json.contains("y")) {
    *problem = "key events need \"down\": true or false, and no position";
    return std::nullopt;
  }
  result.event = KeyEvent{*key, json["down"].get<bool>()};
  return result;
}

// Collects events line by line; the first bad line ends the script with its number.
class ScriptReader {
 public:
  bool AddLine(std::string_view line, std::string* error) {
    // Counted before anything is skipped, so blank and '#' lines keep the reported numbers in step
    // with the text.
    ++lineNumber_;
    if (line.size() > kMaxInputScriptLine) {
      return Fail("longer than " + std::to_string(kMaxInputScriptLine) + " bytes", error);
    }
    // '\r' is in the set so that the blank lines of a file with CRLF endings still count as blank.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') return true;
    std::string problem;
    auto event = ParseLine(line, lastTouch_, &problem);
    if (!event) return Fail(problem, error);
    if (!events_.empty() && event->time < latest_ && firstBackwards_ == 0) {
      firstBackwards_ = lineNumber_;
      backwardsFrom_ = latest_;
    }
    latest_ = std::max(latest_, event->time);
    events_.push_back(*event);
    return true;
  }
  // Events are played in time order; a line that goes back in time is said once.
  std::vector<TimedInputEvent> TakeEvents() {
    if (firstBackwards_ != 0) {
      Log::Warning("input script: line " + std::to_string(firstBackwards_) +
                   " goes back in time (before " + FormatSeconds(backwardsFrom_) +
                   " s of an earlier line); the events are played in time order");
    }
    // The sort must be stable: a down and an up with the same time have to stay in script order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    // The explicit move avoids a copy, since a member is not moved on return by itself. The reader
    // is finished after this.
    return std::move(events_);
  }

 private:
  bool Fail(const std::string& problem, std::string* error) const {
    if (error != nullptr) *error = "line " + std::to_string(lineNumber_) + ": " + problem;
    return false;
  }
  // Stream output drops trailing zeros: 1.5 stays "1.5", where std::to_string would give
  // "1.500000".
  static std::string FormatSeconds(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
  }
  std::vector<TimedInputEvent> events_;
  Vec2 lastTouch_{0, 0};
  int lineNumber_ = 0;
  double latest_ = 0;
  int firstBackwards_ = 0;
  double backwardsFrom_ = 0;
};

}  // namespace

std::optional<std::vector<TimedInputEvent>> ParseInputScript(std::string_view text,
                                                             std::string* error) {
  ScriptReader reader;
  size_t start = 0;
  // The text "a\n" yields the lines "a" and "", and AddLine skips the empty one. After the last
  // line `start` is text.size() + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!reader.AddLine(text.substr(start, end - start), error)) return std::nullopt;
    start = end + 1;
  }
  return reader.TakeEvents();
}

std::optional<std::vector<TimedInputEvent>> ReadInputScript(std::istream& in, std::string* error) {
  ScriptReader reader;
  std::string line;
  size_t total = 0;
  bool more = true;
  while (more) {
    // One byte past the line cap is enough to know a line is too long.
    line.clear();
    // Set again only by a newline, so a last line without one is still added before the loop ends.
    more = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
      // Newlines count too. A script of exactly the limit is read; the next byte refuses it.
      if (++total > kMaxInputScriptBytes) {
        if (error != nullptr) {
          *error = "larger than " + std::to_string(kMaxInputScriptBytes >> 20) + " MiB";
        }
        return std::nullopt;
      }
      if (c == '\n') {
        more = true;
        break;
      }
      line.push_back(static_cast<char>(c));
      // This leaves `more` false, but the rest of the line is not needed: AddLine rejects the
      // overlong piece and the read ends there.
      if (line.size() > kMaxInputScriptLine) break;
    }
    if (!reader.AddLine(line, error)) return std::nullopt;
  }
  // get() returns the same end marker for a failed read as for the end of the input, so the two
  // are told apart here.
  if (in.bad()) {
    if (error != nullptr) *error = "read error";
    return std::nullopt;
  }
  return reader.TakeEvents();
}

std::string FormatInputScriptLine(const TimedInputEvent& timed) {
  // Json is the ordered kind, so the fields are written in the order they are set, with "t" first.
  Json json;
  json["t"] = timed.time;
  if (const auto* touch = std::get_if<TouchEvent>(&timed.event)) {
    json["touch"] = TouchActionName(touch->action);
    json["x"] = touch->position.x;
    json["y"] = touch->position.y;
  } else if (const auto* key = std::get_if<KeyEvent>(&timed.event)) {
    json["key"] = std::string(KeyName(key->key));
    json["down"] = key->down;
  } else {
    json["window"] = WindowActionName(std::get<WindowEvent>(timed.event).action);
  }
  return json.dump();
}

// Sorts again because any caller may construct this directly. Advance stops at the first event not
// yet due and Duration reads the last one, so both rely on time order.
ScriptedInput::ScriptedInput(std::vector<TimedInputEvent> events) : events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path,
                                                 std::string* error) {
  std::error_code ec;
  // On some platforms a folder opens like a file and fails only when read, so it gets its own
  // message. With `ec` the check does not throw; an error counts as "not a folder" and is left to
  // the open below.
  if (std::filesystem::is_directory(path, ec)) {
    if (error != nullptr) *error = path.string() + " is a folder, not an input script";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error != nullptr) *error = "cannot open input script " + path.string();
    return std::nullopt;
  }
  std::string problem;
  auto events = ReadInputScript(file, &problem);
  if (!events) {
    if (error != nullptr) *error = path.string() + ": " + problem;
    return std::nullopt;
  }
  return ScriptedInput(std::move(*events));
}

void ScriptedInput::Advance(double time, InputSystem& input) {
  // With events at 0.5, 0.6 and 0.9, a call at 0.7 pushes the first two and a later call at 1.0
  // pushes the third. A long frame can therefore push several at once.
  while (next_ < events_.size() && events_[next_].time <= time) {
    input.Push(events_[next_].event);
    ++next_;
  }
}

}  // namespace swell
