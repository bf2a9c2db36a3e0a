#pragma once
// What a course object is to whoever looks down the course (the computer
// runners' lane choice, the bots): read from its tag, in one place. A new
// kind of course object that runners should steer for or around is one tag
// here; a new obstacle, coin or item needs only its tag in its template.
#include <string_view>

#include "platform/core/game_object.h"

namespace swell {

class Collider;

// The course's tags, as the templates carry them.
inline constexpr std::string_view TAG_ITEM = "Item";
inline constexpr std::string_view TAG_COIN = "Coin";
inline constexpr std::string_view TAG_OBSTACLE = "Obstacle";
inline constexpr std::string_view TAG_WATER = "Water";

enum class CourseObjectKind { Nothing, Coin, Item, Obstacle, Water };

CourseObjectKind CourseObjectKindOf(const GameObject& object);
// The kind of the object a cast met; Nothing when it met none.
CourseObjectKind CourseObjectKindOf(const Collider* met);

}  // namespace swell
