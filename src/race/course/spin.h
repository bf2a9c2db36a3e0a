#pragma once
// The endless turn of items and coins: one full turn a second about the
// vertical axis, each turn adding to the last, ending with the object.
#include "platform/core/component.h"

namespace swell {

void StartSpin(Component& pickup);

}  // namespace swell
