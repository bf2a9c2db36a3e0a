/*
 * Resolves the curves of all states to bone indices in a single pass over the controller. The same
 * pass gathers the channel mask of each bone and the list of names that matched nothing.
 */
#include "platform/anim/bone_binding.h"

#include <algorithm>

namespace swell {

int BoneBinding::IndexOf(std::span<const std::string> boneNames, std::string_view bone) {
  for (size_t i = 0; i < boneNames.size(); ++i) {
    if (boneNames[i] == bone) return static_cast<int>(i);
  }
  return -1;
}

BoneBinding::BoneBinding(const AnimatorController& controller,
                         std::span<const std::string> boneNames)
    : channels_(boneNames.size(), kBoneChannelNone) {
  curveBones_.reserve(controller.states.size());
  for (const ControllerState& state : controller.states) {
    std::vector<int>& indices = curveBones_.emplace_back();
    indices.reserve(state.clip.curves.size());
    for (const BoneCurve& curve : state.clip.curves) {
      const int index = IndexOf(boneNames, curve.bone);
      // The -1 is stored as well, so the list stays parallel to the clip's curves and can be read
      // with the same index.
      indices.push_back(index);
      if (index < 0) {
        if (std::find(missingBones_.begin(), missingBones_.end(), curve.bone) ==
            missingBones_.end()) {
          missingBones_.push_back(curve.bone);
        }
        continue;
      }
      // The mask is shared by all states and only gains bits: a bone with just a scale curve ends
      // up with all three.
      channels_[index] |= kBoneChannelPosition | kBoneChannelRotation;
      if (curve.channel == CurveChannel::Scale) channels_[index] |= kBoneChannelScale;
    }
  }
}

}  // namespace swell
