#pragma once
// The raw input events the game understands: one touch stream and keys.
// Positions are screen pixels with the origin at the bottom-left, y up.
#include <variant>

#include "platform/core/math.h"
#include "platform/input/key.h"

namespace swell {

enum class TouchAction { Down, Move, Up, Cancel };

struct TouchEvent {
  TouchAction action = TouchAction::Down;
  Vec2 position{0, 0};
  bool operator==(const TouchEvent&) const = default;
};

struct KeyEvent {
  Key key = Key::None;
  bool down = true;
  bool operator==(const KeyEvent&) const = default;
};

using InputEvent = std::variant<TouchEvent, KeyEvent>;

const char* TouchActionName(TouchAction action);

}  // namespace swell
