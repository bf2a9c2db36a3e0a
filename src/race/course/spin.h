#pragma once
// The endless turn of items and coins: one full turn a second about the
// vertical axis, each turn adding to the last, ending with the object.
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace swell {

// `volume` is the pickup's collider: when it is a sphere about the pickup's
// centre, the turn changes nothing but the pickup's looks, and a run that
// draws nothing does not turn it.
void StartSpin(Component& pickup, const Collider* volume);

}  // namespace swell
