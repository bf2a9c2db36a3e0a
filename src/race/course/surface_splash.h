#pragma once
// Sits on a runner: when the runner drops through the surface of a pool or
// the sea, that water splashes there at once, on its surface. A water's
// sinking trigger can lie deep under its surface (the sea's does), and its own
// splash would then come late and unseen. `Splashed` runs after the splash
// (the race camera holds on the player's runner from it).
#include <vector>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "race/course/water.h"

namespace swell {

template <class T>
class TypeBuilder;

class SurfaceSplash : public Behaviour {
 public:
  CallbackList Splashed;

  void LateUpdate() override;

  static void Describe(TypeBuilder<SurfaceSplash>& t);

 private:
  std::vector<Ref<Water>> waters_;  // found when the runner first falls
  bool searched_ = false;
  bool splashed_ = false;
  float lastY_ = 0;
  bool hasLastY_ = false;
};

}  // namespace swell
