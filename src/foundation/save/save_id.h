#pragma once
// The game's persistent keys. A key's text is the member's name; a value with
// no member uses its decimal digits ("5", "-12").
#include <cstdint>
#include <string>

#include "platform/core/enum_table.h"

namespace swell {

// clang-format off
#define SWELL_SAVE_IDS(X)                                              \
  X(None, 0) X(Debug, 1) X(Score, 1000)                                \
  X(Level, 2000) X(CurrentLevel, 2001) X(SelectedLevel, 2002)          \
  X(Money, 3000)                                                       \
  X(Skin, 4000) X(HeadSkin, 4100) X(BodySkin, 4101) X(FootSkin, 4102)  \
  X(HeadSkinFlags, 4200) X(BodySkinFlags, 4201) X(FootSkinFlags, 4202)
// clang-format on
SWELL_ENUM(SaveID, int32_t, SWELL_SAVE_IDS)

std::string SaveIdKey(SaveID id);

}  // namespace swell
