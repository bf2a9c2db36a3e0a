#pragma once
// Identifiers of the skins. The values are stored in players' saves: never renumber.
#include <cstdint>

#include "platform/core/enum_table.h"

namespace swell {

// clang-format off
#define SWELL_SKIN_IDS(X)                                   \
  X(A, 1) X(B, 2) X(C, 3) X(D, 4) X(E, 5) X(F, 6) X(G, 7) \
  X(_1, 100) X(_2, 101) X(_3, 102) X(_4, 103)
// clang-format on
SWELL_ENUM(SkinID, int32_t, SWELL_SKIN_IDS)

}  // namespace swell
