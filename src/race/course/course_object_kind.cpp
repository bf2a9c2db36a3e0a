/*
 * Turns an object's tag into a kind by walking a small table and returning at the first match; the
 * collider overload answers null itself and otherwise uses the same lookup.
 */
#include "race/course/course_object_kind.h"

#include <array>
#include <utility>

#include "platform/physics/collider.h"

namespace swell {

CourseObjectKind CourseObjectKindOf(const GameObject& object) {
  // A tag missing from this table reads as Nothing, even if the enum has a kind for it.
  static constexpr std::array<std::pair<std::string_view, CourseObjectKind>, 4> kTags{{
      {TAG_OBSTACLE, CourseObjectKind::Obstacle},
      {TAG_COIN, CourseObjectKind::Coin},
      {TAG_ITEM, CourseObjectKind::Item},
      {TAG_WATER, CourseObjectKind::Water},
  }};
  for (const auto& [tag, kind] : kTags) {
    if (object.CompareTag(tag)) return kind;
  }
  return CourseObjectKind::Nothing;
}

CourseObjectKind CourseObjectKindOf(const Collider* met) {
  return met != nullptr ? CourseObjectKindOf(met->gameObject()) : CourseObjectKind::Nothing;
}

}  // namespace swell
