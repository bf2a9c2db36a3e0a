/*
 * Loads the controller asset from the assets folder and checks it against the humanoid rig. Two
 * tests read the loaded states directly: which bones and channels their curves drive, and which
 * clips loop. The pose test plays states through an AnimatorState, evaluates them into a Pose and
 * lets Shape chain the bones into world space, which tells standing from lying.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animator_state.h"
#include "platform/anim/controller_loader.h"
#include "platform/anim/humanoid_rig.h"
#include "support/test_support.h"

namespace swell {
namespace {

std::vector<std::string> RigBoneNames() {
  std::vector<std::string> names;
  for (const HumanoidBone& bone : HumanoidRig()) names.emplace_back(bone.name);
  return names;
}

std::vector<BoneTransform> RigRestPose() {
  std::vector<BoneTransform> rest;
  for (const HumanoidBone& bone : HumanoidRig())
    rest.push_back({bone.restPosition, kQuatIdentity, kVec3One});
  return rest;
}

// The library is local, so the returned shared pointer is what keeps the controller alive. ASSERT
// macros need a void function, so a failed load is recorded with EXPECT here and each caller has
// to stop on null itself.
std::shared_ptr<const AnimatorController> LoadBuiltIn() {
  ControllerLibrary library(testing::AssetsDir());
  auto controller = library.LoadControllerByName("Animator Controller");
  EXPECT_TRUE(controller) << library.LastError();
  return controller;
}

TEST(BuiltInController, HasTheRunnerStatesAndAnimatesRigBonesOnly) {
  const auto controller = LoadBuiltIn();
  ASSERT_TRUE(controller);
  const std::vector<std::string> bones = RigBoneNames();
  const std::set<std::string> rig(bones.begin(), bones.end());
  for (const char* name : {"Run", "Damage", "StandUp", "Idle", "Dance", "Down"}) {
    const int index = controller->FindState(name);
    ASSERT_GE(index, 0) << name;
    const AnimationClip& clip = controller->states[index].clip;
    EXPECT_FALSE(clip.curves.empty()) << name;
    for (const BoneCurve& curve : clip.curves) {
      EXPECT_TRUE(rig.count(curve.bone)) << name << " animates unknown bone " << curve.bone;
      EXPECT_FALSE(curve.channel == CurveChannel::Scale)
          << name << " scales " << curve.bone << ", which would undo body-part growth";
      EXPECT_TRUE(curve.channel == CurveChannel::Rotation || curve.bone == "hip")
          << name << " moves " << curve.bone;
    }
  }
  // The loop above found six different names, so a count of six leaves no room for an extra state.
  EXPECT_EQ(controller->states.size(), 6u);
}

TEST(BuiltInController, LoopsWhereTheRaceExpects) {
  const auto controller = LoadBuiltIn();
  ASSERT_TRUE(controller);
  const struct {
    const char* state;
    bool loop;
  } cases[] = {{"Run", true},     {"Idle", true},     {"Dance", true},
               {"Damage", false}, {"StandUp", false}, {"Down", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(controller->states[controller->FindState(c.state)].clip.loop, c.loop) << c.state;
  }
}

// World-space height of the head and facing of the chest, from a pose of the rig.
struct BodyShape {
  float headHeight;
  Vec3 chestUp;
};

// Multiplies each bone's local transform by its parent's world matrix. The parent is searched
// among earlier bones, whose matrices are ready; a bone listed before its parent would be treated
// as a root.
BodyShape Shape(const Pose& pose) {
  std::vector<Mat4> world(pose.bones.size());
  const auto rig = HumanoidRig();
  for (size_t i = 0; i < rig.size(); ++i) {
    const BoneTransform& b = pose.bones[i];
    Mat4 local = glm::translate(Mat4(1), b.position) * glm::mat4_cast(b.rotation);
    int parent = -1;
    for (size_t p = 0; p < i; ++p) {
      if (rig[p].name == rig[i].parent) parent = static_cast<int>(p);
    }
    world[i] = parent < 0 ? local : world[parent] * local;
  }
  // Positions in the rig's bone order, so reordering the rig means changing these two as well.
  const int head = 3;
  const int chest = 2;
  // Column 3 of a glm matrix is the translation. The w of 0 turns the up vector without moving it.
  return {world[head][3].y, glm::normalize(Vec3(world[chest] * Vec4(0, 1, 0, 0)))};
}

TEST(BuiltInController, FallsBackwardsOnDamageAndForwardsWhenDown) {
  const auto controller = LoadBuiltIn();
  ASSERT_TRUE(controller);
  const std::vector<std::string> bones = RigBoneNames();
  // Names and rest pose come from the same walk over the rig, so one index means the same bone in
  // both.
  AnimatorState animator(controller, bones, RigRestPose());
  Pose pose = animator.MakePose();

  animator.Play("Idle");
  animator.Evaluate(pose);
  EXPECT_NEAR(Shape(pose).headHeight, 1.55f, 0.05f);

  const struct {
    const char* state;
    float chestUpZ;  // sign of where the chest's up points when lying
  } cases[] = {{"Damage", -1}, {"Down", +1}};
  for (const auto& c : cases) {
    animator.Play(c.state);
    animator.Advance(2.0f);
    animator.Evaluate(pose);
    const BodyShape shape = Shape(pose);
    EXPECT_LT(shape.headHeight, 0.5f) << c.state << " ends lying down";
    // Multiplying by the expected sign lets one check serve both falls: for Damage, a z of -0.9
    // gives 0.9 and passes.
    EXPECT_GT(shape.chestUp.z * c.chestUpZ, 0.8f) << c.state;
  }

  animator.Play("Damage");
  animator.Advance(2.0f);
  animator.CrossFade("StandUp", 0.125f);
  animator.Advance(2.0f);
  animator.Evaluate(pose);
  EXPECT_NEAR(Shape(pose).headHeight, 1.55f, 0.05f) << "stands up again";
}

}  // namespace
}  // namespace swell
