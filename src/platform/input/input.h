#pragma once
// Input as components read it, like Time: static reads of the InputSystem
// the engine installed for this run (the window's, a script's or a bot's).
// With none installed every read is "no touch, no key".
#include "platform/input/input_system.h"

namespace swell {

class Input {
 public:
  static TouchPhase GetTouchPhase();
  static Vec2 GetTouchPosition();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // The window lost focus or was minimised since the last frame (with no
  // input installed: never).
  static bool FocusLost();

  // Engine side: the system the reads go to (not owned; nullptr to remove).
  static void SetCurrent(InputSystem* system);
  static InputSystem* Current();
};

}  // namespace swell
