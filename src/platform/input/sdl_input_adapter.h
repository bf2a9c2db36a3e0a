#pragma once
// Turns SDL events into InputSystem events. Only the window layer calls this;
// SDL stays out of the header (SDL_Event is only declared).
//
// One touch stream: the left mouse button on desktop, or the first finger on
// a touch screen. Mouse events that SDL synthesises from fingers and finger
// events it synthesises from the mouse are ignored, and while one source
// holds the touch the other is ignored. SDL's top-left coordinates become
// drawable pixels with the origin at the bottom-left, y up.
#include <bitset>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/input/input_system.h"

union SDL_Event;

namespace swell {

// Window size in SDL's points and in drawable pixels (they differ on HiDPI).
struct ScreenMetrics {
  Vec2 windowSize{1, 1};
  Vec2 drawableSize{1, 1};
};

// The key for an SDL scancode, or Key::None for keys the game does not name.
Key KeyFromSdlScancode(int scancode);

class SdlInputAdapter {
 public:
  // Sets the SDL hints that keep the mouse and finger streams apart. Call
  // before creating the window.
  static void ConfigureHints();

  // Returns true when the event was input (handled or deliberately ignored).
  bool Feed(const SDL_Event& event, const ScreenMetrics& metrics, InputSystem& input);

 private:
  enum class Source { None, Mouse, Finger };
  // Lifts the touch and every key this adapter saw held (the window lost focus).
  void ReleaseAll(InputSystem& input);

  Source source_ = Source::None;
  int64_t fingerId_ = 0;
  Vec2 lastPosition_{0, 0};
  std::bitset<kKeyCount> heldKeys_;
};

}  // namespace swell
