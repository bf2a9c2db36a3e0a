/*
 * Registers the fields of two components that only carry values; the level loader reads
 * addCourceNumber from the layout template.
 */
#include "flow/level/level_info.h"

#include "platform/core/type_registry.h"

namespace swell {

void LevelInfo::Describe(TypeBuilder<LevelInfo>& t) {
  t.Field("addCourceNumber", &LevelInfo::addCourceNumber);
}

void LevelInfomation::Describe(TypeBuilder<LevelInfomation>& t) {
  t.Field("level", &LevelInfomation::level).Field("timeLimit", &LevelInfomation::timeLimit);
}

}  // namespace swell
