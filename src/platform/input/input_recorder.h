#pragma once
// Records every event pushed into an InputSystem as input-script lines, so a
// windowed session can be replayed headless with ScriptedInput.
#include <ostream>

#include "platform/input/input_system.h"

namespace swell {

class InputRecorder : public InputObserver {
 public:
  // Attaches to `input` until destroyed; lines go to `out` (not owned), one
  // flushed line per event so a crash keeps what was recorded.
  InputRecorder(InputSystem& input, std::ostream& out);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Unscaled seconds since recording began; call once per frame before polling.
  void SetTime(double time) { time_ = time; }
  void OnInputEvent(const InputEvent& event) override;

 private:
  InputSystem& input_;
  std::ostream& out_;
  double time_ = 0;
};

}  // namespace swell
