#pragma once
// The raw input events the game understands: one touch stream, keys, and
// the window losing or regaining focus (minimising counts as losing it).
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

enum class WindowAction { FocusLost, FocusGained };

struct WindowEvent {
  WindowAction action = WindowAction::FocusLost;
  bool operator==(const WindowEvent&) const = default;
};

using InputEvent = std::variant<TouchEvent, KeyEvent, WindowEvent>;

const char* TouchActionName(TouchAction action);
// "focus-lost" or "focus-gained", as input scripts write them.
const char* WindowActionName(WindowAction action);

}  // namespace swell
