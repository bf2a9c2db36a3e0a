#include "platform/input/input_system.h"

namespace swell {

void InputSystem::Push(const InputEvent& event) {
  if (observer_ != nullptr) observer_->OnInputEvent(event);
  if (const auto* touch = std::get_if<TouchEvent>(&event)) {
    touch_.Push(*touch);
  } else {
    keyboard_.Push(std::get<KeyEvent>(event));
  }
}

void InputSystem::BeginFrame() {
  touch_.BeginFrame();
  keyboard_.BeginFrame();
}

void InputSystem::Reset() {
  touch_.Reset();
  keyboard_.Reset();
}

}  // namespace swell
