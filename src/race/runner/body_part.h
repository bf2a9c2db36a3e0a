#pragma once
// The body parts that power-up items grow. A new kind of power-up is one row
// here (its template names the member, the trace its name in lower case) and
// one case in Player::Fluct.
#include <cstdint>

#include "platform/core/enum_table.h"

namespace swell {

#define SWELL_GROWN_BODY_PARTS(X) X(Head, 0) X(Chest, 1) X(Foot, 2)
SWELL_ENUM(BodyPart, int32_t, SWELL_GROWN_BODY_PARTS)

}  // namespace swell
