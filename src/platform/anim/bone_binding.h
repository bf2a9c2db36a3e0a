#pragma once
// Maps the bone names that a controller's curves address onto the bones of one
// skin body, once, so that playback works on indices only.
//
// Every bone that any state animates gets its position and rotation written on
// every frame (the rest value where the playing clip has no curve for it):
// world-space offsets that game code adds after the pose, such as spreading
// grown feet, then never accumulate. Scale is written only for bones that some
// clip scales, so scale tweens on body parts are left alone.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose.h"

namespace swell {

class BoneBinding {
 public:
  BoneBinding() = default;
  BoneBinding(const AnimatorController& controller, std::span<const std::string> boneNames);

  // Bone index of each curve of a state's clip (-1 where the skin lacks that bone).
  const std::vector<int>& CurveBones(int stateIndex) const { return curveBones_[stateIndex]; }
  // BoneChannel bits written for each bone of the skin.
  const std::vector<uint8_t>& Channels() const { return channels_; }
  size_t BoneCount() const { return channels_.size(); }
  // Curve bone names that the skin body does not have, each once, in first-use order.
  const std::vector<std::string>& MissingBones() const { return missingBones_; }

  static int IndexOf(std::span<const std::string> boneNames, std::string_view bone);

 private:
  std::vector<std::vector<int>> curveBones_;
  std::vector<uint8_t> channels_;
  std::vector<std::string> missingBones_;
};

}  // namespace swell
