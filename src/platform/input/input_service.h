#pragma once
// The engine's input: one InputSystem fed by the device (the window pushes
// SDL events), by an input script (headless runs, replays) or by a bot. While
// the service lives, the static Input reads go to it.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"

namespace swell {

class InputService final : public EngineSystem {
 public:
  InputService();
  ~InputService() override;

  InputSystem& input() { return input_; }
  // Events of the script are fed when the unscaled time reaches theirs.
  void SetScript(ScriptedInput script) { script_.emplace(std::move(script)); }
  // A bot pushes touches and keys each frame, before the frame's edges are computed.
  void SetBot(std::function<void(InputSystem&)> bot) { bot_ = std::move(bot); }

  void OnPhase(FramePhase phase) override;

 private:
  InputSystem input_;
  std::optional<ScriptedInput> script_;
  std::function<void(InputSystem&)> bot_;
};

InputService& InstallInput(Engine& engine);

}  // namespace swell
