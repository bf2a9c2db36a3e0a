#pragma once
// What the autoplay bot sees ahead at one sideways place of its course: the
// first course object on the layer "Default" a runner there would touch.
#include "platform/core/math.h"

namespace swell {

enum class AheadKind { Nothing, Obstacle, Coin, Item, FeetItem };

// From a runner standing at `at`, looking along +z at world x `x`.
AheadKind LookAhead(Vec3 at, float x);

}  // namespace swell
