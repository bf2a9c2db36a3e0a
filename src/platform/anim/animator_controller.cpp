/*
 * Looks a state up by name with a linear scan in which the first match wins.
 */
#include "platform/anim/animator_controller.h"

namespace swell {

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace swell
