/*
 * Raises a negative stored level to 0 before adding one, so -3 gives 1.
 */
#include "flow/level/level_number.h"

#include <algorithm>

#include "foundation/save/save_util.h"
#include "platform/core/saturating.h"

namespace swell {

int NextLevelNumber(SaveID id) {
  return SaturatingAdd(std::max(0, SaveUtil::LoadInt(id, 0)), 1);
}

}  // namespace swell
