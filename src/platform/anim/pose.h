#pragma once
// A skeleton pose: one local transform per bone, in the bone order of the skin
// body that the animator was bound to.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace swell {

struct BoneTransform {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

// Which parts of a bone's local transform the animator writes.
enum BoneChannel : uint8_t {
  kBoneChannelNone = 0,
  kBoneChannelPosition = 1 << 0,
  kBoneChannelRotation = 1 << 1,
  kBoneChannelScale = 1 << 2,
};

struct Pose {
  std::vector<BoneTransform> bones;
  // Per bone, the BoneChannel bits the animator writes; a bone with none is left alone.
  std::vector<uint8_t> channels;
};

// Component-wise blend: positions and scales lerp, rotations slerp the short way.
BoneTransform Blend(const BoneTransform& from, const BoneTransform& to, float weight);

}  // namespace swell
