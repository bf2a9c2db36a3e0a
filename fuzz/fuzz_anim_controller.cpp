// The animation controller loader: any text gives a controller or an error
// naming the file, a JSON path and what was expected; a loaded controller's
// default state is one of its states.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/anim/controller_loader.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ControllerLoadResult result = ParseAnimatorController(text, "fuzz.json", "Fuzz");
  if (!result) {
    FUZZ_CHECK(result.error.rfind("fuzz.json", 0) == 0);
    return 0;
  }
  const AnimatorController& controller = *result.controller;
  FUZZ_CHECK(!controller.states.empty());
  FUZZ_CHECK(controller.defaultState >= 0 &&
             controller.defaultState < static_cast<int>(controller.states.size()));
  for (const auto& state : controller.states) {
    FUZZ_CHECK(controller.FindState(state.name) >= 0);
  }
  return 0;
}
