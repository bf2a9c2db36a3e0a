/*
 * Writes each observed event with the time last given to SetTime; the destructor still uses the
 * input, so the input must outlive the recorder.
 */
#include "platform/input/input_recorder.h"

#include "platform/input/input_script.h"

namespace swell {

InputRecorder::InputRecorder(InputSystem& input, std::ostream& out) : input_(input), out_(out) {
  input_.SetObserver(this);
}

InputRecorder::~InputRecorder() {
  input_.SetObserver(nullptr);
}

void InputRecorder::OnInputEvent(const InputEvent& event) {
  out_ << FormatInputScriptLine({time_, event}) << '\n';
  out_.flush();
}

}  // namespace swell
