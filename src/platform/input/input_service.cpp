/*
 * Runs the input phase of a frame: script first, then bot, then BeginFrame, so whatever both push
 * counts in that same frame.
 */
#include "platform/input/input_service.h"

#include "platform/core/time.h"

namespace swell {

namespace {
InputService* g_current = nullptr;
}

InputService::InputService() {
  g_current = this;
  Input::SetCurrent(&input_);
}
InputService::~InputService() {
  // A newer service may have taken over the static reads, and destroying this one must then leave
  // them alone.
  if (g_current != this) return;
  g_current = nullptr;
  Input::SetCurrent(nullptr);
}
InputService* InputService::Current() {
  return g_current;
}

void InputService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  if (script_) script_->Advance(Time::unscaledTime(), input_);
  if (bot_) bot_(input_);
  input_.BeginFrame();
}

InputService& InstallInput(Engine& engine) {
  if (InputService* existing = engine.GetSystem<InputService>()) return *existing;
  return engine.AddSystem(std::make_unique<InputService>());
}

}  // namespace swell
