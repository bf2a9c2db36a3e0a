#pragma once
// The race scene's manager: holds the player's goal callback, through which
// the race camera turns to its goal view.
#include "foundation/singleton/singleton_behaviour.h"
#include "platform/core/callback_list.h"

namespace swell {

class GameManager : public SingletonBehaviour<GameManager> {
 public:
  static constexpr int COURSE_WIDTH = 2;

  // Invoked when the player's runner passes its goal.
  Event<> MyPlayerGoalAction;
};

}  // namespace swell
