#pragma once
// The bones of the game's humanoid skin bodies, their parents and rest local
// positions (rest rotations are the identity, rest scales 1). The built-in
// "Animator Controller" is authored against this rig; skin models are built
// with the same names and rest pose.
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace swell {

struct HumanoidBone {
  std::string_view name;
  std::string_view parent;  // empty for the root bone "hip"
  Vec3 restPosition;        // local, relative to the parent bone
};

// Parents come before their children.
std::span<const HumanoidBone> HumanoidRig();

}  // namespace swell
