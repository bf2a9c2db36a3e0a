// The skin bodies stay in one piece in any pose: every limb bone carries a
// ball at its pivot, as wide as the limb, that reaches into its parent's
// shape, so turning the limb about its pivot never opens a gap (the
// animator only ever turns limbs; only the hip moves).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/scene_components.h"
#include "support/test_support.h"

namespace swell {
namespace {

Transform* FindBone(Transform& from, const std::string& name) {
  for (Transform* child : from.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = FindBone(*child, name)) return found;
  }
  return nullptr;
}

Transform* Child(Transform& bone, const std::string& name) {
  for (Transform* child : bone.children()) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

// Distance from a point to the box a visual fills (primitives fit their unit box).
float DistanceToVisual(Vec3 point, const Transform& visual) {
  const Vec3 half = glm::abs(visual.localScale()) * 0.5f;
  const MeshRenderer* mesh = visual.gameObject().GetComponent<MeshRenderer>();
  const Vec3 extent = mesh != nullptr && mesh->mesh == MeshKind::Capsule
                          ? Vec3(half.x, half.y * 2, half.z)  // capsules are 2 high
                          : half;
  const Vec3 d = glm::max(glm::abs(point - visual.localPosition()) - extent, Vec3(0));
  return glm::length(d);
}

TEST(SkinBodies, EveryLimbIsJoinedToItsParentByABallAtItsPivot) {
  RegisterGameTypes();
  Engine engine(EngineConfig{testing::AssetsDir()});
  InstallAssetLoaders(engine);
  const char* limbs[] = {"upperArm.L", "upperArm.R", "lowerArm.L", "lowerArm.R",
                         "upperLeg.L", "upperLeg.R", "lowerLeg.L", "lowerLeg.R"};
  for (const char* skin : {"FancyBoy", "Sporty", "Punk", "Ninja", "Robo", "Sunny", "Chef", "Knight",
                           "Pirate", "Wizard", "King"}) {
    GameObject* body = engine.assets().LoadTemplate(std::string("templates/skins/") + skin);
    ASSERT_NE(body, nullptr) << skin;
    for (const char* limb : limbs) {
      SCOPED_TRACE(std::string(skin) + " " + limb);
      Transform* bone = FindBone(body->transform(), limb);
      ASSERT_NE(bone, nullptr);
      Transform* joint = Child(*bone, "joint");
      Transform* shape = Child(*bone, "visual");
      ASSERT_NE(joint, nullptr);
      ASSERT_NE(shape, nullptr);
      const MeshRenderer* ball = joint->gameObject().GetComponent<MeshRenderer>();
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->mesh, MeshKind::Sphere);
      EXPECT_EQ(joint->localPosition(), Vec3(0));
      const float radius = joint->localScale().x * 0.5f;
      EXPECT_GE(joint->localScale().x, shape->localScale().x * 0.95f) << "as wide as the limb";
      // The ball, seen from the parent bone, reaches into one of its shapes.
      Transform* parent = bone->parent();
      float nearest = 1e9f;
      for (Transform* other : parent->children()) {
        if (other == bone || other->gameObject().GetComponent<MeshRenderer>() == nullptr) continue;
        nearest = std::min(nearest, DistanceToVisual(bone->localPosition(), *other));
      }
      EXPECT_LE(nearest, radius);
    }
    // The trunk: the stomach's shape reaches down to the hip's.
    Transform* stomach = FindBone(body->transform(), "stomach");
    ASSERT_NE(stomach, nullptr);
    const Transform* stomachShape = Child(*stomach, "visual");
    const Transform* hipShape = Child(*stomach->parent(), "visual");
    ASSERT_TRUE(stomachShape && hipShape);
    const float stomachBottom = stomach->localPosition().y + stomachShape->localPosition().y -
                                stomachShape->localScale().y * 0.5f;
    const float hipTop = hipShape->localPosition().y + hipShape->localScale().y * 0.5f;
    EXPECT_LE(stomachBottom, hipTop) << skin;
  }
}

}  // namespace
}  // namespace swell
