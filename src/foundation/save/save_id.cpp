/*
 * Maps a save identifier to the text key it is stored under.
 */
#include "foundation/save/save_id.h"

namespace swell {

std::string SaveIdKey(SaveID id) {
  if (auto name = EnumName(id)) return std::string(*name);
  return std::to_string(static_cast<int32_t>(id));
}

}  // namespace swell
