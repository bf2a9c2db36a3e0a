#pragma once
// The animator controller asset: named states, each playing one clip at a speed.
// Transitions are not part of the asset; game code cross-fades between states by name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace swell {

struct ControllerState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

struct AnimatorController {
  std::string name;
  std::vector<ControllerState> states;
  // Index into `states` of the state an animator starts in.
  int defaultState = 0;

  // Index of the state with this exact name, or -1.
  int FindState(std::string_view stateName) const;
};

}  // namespace swell
