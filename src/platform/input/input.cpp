/*
 * Forwards static input reads to the one system held in `current`, checking for null on each read
 * so that components need no check of their own.
 */
#include "platform/input/input.h"

#include "platform/core/world_value.h"

namespace swell {
namespace {

// The input source of the current world (set by its InputService).
constexpr WorldValue<struct InputSource, InputSystem*> current{};

}  // namespace

TouchPhase Input::GetTouchPhase() {
  return current != nullptr ? current->GetTouchPhase() : TouchPhase::None;
}
Vec2 Input::GetTouchPosition() {
  return current != nullptr ? current->GetTouchPosition() : Vec2(0, 0);
}
bool Input::GetKey(Key key) {
  return current != nullptr && current->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
  return current != nullptr && current->GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
  return current != nullptr && current->GetKeyUp(key);
}
bool Input::FocusLost() {
  return current != nullptr && current->FocusLost();
}

// The pointer is only borrowed, so it has to be cleared or replaced before the system it points to
// is destroyed.
void Input::SetCurrent(InputSystem* system) {
  current = system;
}
InputSystem* Input::Current() {
  return current;
}

}  // namespace swell
