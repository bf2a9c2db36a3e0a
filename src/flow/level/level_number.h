#pragma once
// The stored level plus one: the level after the one being played, which is
// also its one-based number. A negative stored level (set from outside the
// game) plays the first layout, so it counts as 0; the largest stored level
// stays the largest instead of wrapping.
#include "foundation/save/save_id.h"

namespace swell {

int NextLevelNumber(SaveID id);

}  // namespace swell
