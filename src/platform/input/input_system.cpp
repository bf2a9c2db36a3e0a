/*
 * Routes each pushed event to the touch reader, the keyboard or the pending focus flags.
 * BeginFrame publishes all three together, so a push alone changes no getter's answer.
 */
#include "platform/input/input_system.h"

namespace swell {

const char* WindowActionName(WindowAction action) {
  return action == WindowAction::FocusGained ? "focus-gained" : "focus-lost";
}

void InputSystem::Push(const InputEvent& event) {
  if (observer_ != nullptr) observer_->OnInputEvent(event);
  if (const auto* touch = std::get_if<TouchEvent>(&event)) {
    touch_.Push(*touch);
  } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
    keyboard_.Push(*key);
  } else {
    const bool gained = std::get<WindowEvent>(event).action == WindowAction::FocusGained;
    (gained ? pendingFocusGained_ : pendingFocusLost_) = true;
    // The last focus event wins, while both edge flags may stand: lost then gained within one
    // frame reads as both edges with HasFocus true.
    pendingHasFocus_ = gained;
  }
}

void InputSystem::BeginFrame() {
  touch_.BeginFrame();
  keyboard_.BeginFrame();
  focusLost_ = pendingFocusLost_;
  focusGained_ = pendingFocusGained_;
  hasFocus_ = pendingHasFocus_;
  pendingFocusLost_ = pendingFocusGained_ = false;
}

void InputSystem::Reset() {
  touch_.Reset();
  keyboard_.Reset();
  focusLost_ = focusGained_ = pendingFocusLost_ = pendingFocusGained_ = false;
}

}  // namespace swell
