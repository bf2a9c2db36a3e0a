/*
 * Owns the InputSystem behind the static Input reads and, in the Input phase, lets the script and
 * then the bot push events before BeginFrame turns them into that frame's state.
 */
#include "platform/input/input_service.h"

#include "platform/core/time.h"

namespace swell {

InputService::InputService() {
  Input::SetCurrent(&input_);
}
InputService::~InputService() {
  Input::SetCurrent(nullptr);
}

void InputService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  if (script_) script_->Advance(Time::unscaledTime(), input_);
  if (bot_) bot_(input_);
  input_.BeginFrame();
}

InputService& InstallInput(Engine& engine) {
  if (InputService* existing = engine.System<InputService>()) return *existing;
  return engine.AddSystem(std::make_unique<InputService>());
}

}  // namespace swell
