#pragma once
// Wind streaks kept on the centre line of the player's course (x = 0) and
// facing back down the course, whatever moves the object otherwise.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace swell {

class Wind : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  Vec3 pos{0, 0, 0};
  Quat rot{1, 0, 0, 0};
};

}  // namespace swell
