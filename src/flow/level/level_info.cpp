#include "flow/level/level_info.h"

#include "platform/core/asset_limits.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {
// Each extra course is a whole copy of the layout with its own runner.
std::string CourseCountProblem(const int& count) {
  if (count >= 0 && count <= asset_limits::kMaxExtraCourses) return {};
  return "expected a whole number from 0 to " + std::to_string(asset_limits::kMaxExtraCourses) +
         ", found " + std::to_string(count);
}
}  // namespace

void LevelInfo::Describe(TypeBuilder<LevelInfo>& t) {
  t.Field("addCourceNumber", &LevelInfo::addCourceNumber)
      .Check("addCourceNumber", &LevelInfo::addCourceNumber, CourseCountProblem);
}

void LevelInfomation::Describe(TypeBuilder<LevelInfomation>& t) {
  t.Field("level", &LevelInfomation::level).Field("timeLimit", &LevelInfomation::timeLimit);
}

}  // namespace swell
