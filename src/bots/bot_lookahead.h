#pragma once
// What the autoplay bot sees ahead at one sideways place of its course: the
// first course object on the layer "Default" a runner there would touch.
#include <span>

#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace swell {

enum class AheadKind { Nothing, Obstacle, Coin, Item, FeetItem };

// Gathers what the look-ahead from `at` can meet between world x `minX` and `maxX`.
void GatherAhead(CastArea& area, Vec3 at, float minX, float maxX);
// From a runner standing at `at`, looking along +z at each world x of `xs`
// (kinds[i] for xs[i]), through an area gathered for `at` and a range that
// holds them.
void LookAheadRow(const CastArea& area, Vec3 at, std::span<const float> xs,
                  std::span<AheadKind> kinds);

}  // namespace swell
