/*
 * Works out the level number that follows the stored one.
 */
#include "flow/level/level_number.h"

#include <algorithm>

#include "foundation/save/save_util.h"

namespace swell {

int NextLevelNumber(SaveID id) {
  // A stored -3 or 0 gives 1, and 4 gives 5.
  return std::max(0, SaveUtil::LoadInt(id, 0)) + 1;
}

}  // namespace swell
