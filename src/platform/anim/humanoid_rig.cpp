#include "platform/anim/humanoid_rig.h"

#include <array>

namespace swell {

namespace {

// Left is -x: the body faces +z in a left-handed world. About 1.8 units tall.
constexpr std::array<HumanoidBone, 14> kRig{{
    {"hip", "", {0, 0.95f, 0}},
    {"stomach", "hip", {0, 0.15f, 0}},
    {"chest", "stomach", {0, 0.2f, 0}},
    {"head", "chest", {0, 0.25f, 0}},
    {"upperArm.L", "chest", {-0.22f, 0.18f, 0}},
    {"upperArm.R", "chest", {0.22f, 0.18f, 0}},
    {"lowerArm.L", "upperArm.L", {0, -0.28f, 0}},
    {"lowerArm.R", "upperArm.R", {0, -0.28f, 0}},
    {"upperLeg.L", "hip", {-0.1f, -0.05f, 0}},
    {"upperLeg.R", "hip", {0.1f, -0.05f, 0}},
    {"lowerLeg.L", "upperLeg.L", {0, -0.42f, 0}},
    {"lowerLeg.R", "upperLeg.R", {0, -0.42f, 0}},
    {"foot.L", "lowerLeg.L", {0, -0.42f, 0}},
    {"foot.R", "lowerLeg.R", {0, -0.42f, 0}},
}};

}  // namespace

std::span<const HumanoidBone> HumanoidRig() {
  return kRig;
}

}  // namespace swell
