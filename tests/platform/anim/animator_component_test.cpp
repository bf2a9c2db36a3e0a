/*
 * Loads small scenes into a running engine, steps it frame by frame and compares an animated
 * bone's transform with a value worked out from the controller's keys. Controllers are parsed from
 * inline JSON and adopted under an asset path before a scene is loaded, because the scene refers
 * to them by that path. Position keys act as offsets from the bone's rest position, so expected
 * positions start from the rest. The last tests turn to files: the built-in controller, names that
 * must be refused and a broken file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "platform/anim/animation_setup.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/anim/controller_loader.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

using testing::kTestStep;

// "Rise" lifts the arm one unit over a second and holds; "Side" holds it one unit out.
constexpr const char* kTestController = R"({
  "states": [
    { "name": "Rise", "clip": { "duration": 1, "loop": false, "curves": [
        { "bone": "arm", "channel": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]] } ] } },
    { "name": "Side", "clip": { "duration": 1, "loop": true, "curves": [
        { "bone": "arm", "channel": "position", "keys": [[0, 1, 0, 0], [1, 1, 0, 0]] } ] } }
  ] })";

// Must equal the arm's position in the scenes and the template below. A position key is added to
// it: the "Side" key (1, 0, 0) puts the arm at (1, 2, 0).
constexpr Vec3 kArmRest{0, 2, 0};

// Moves the arm after the pose, as the runner's foot spread does, and notes what it saw.
class ArmNudger : public Behaviour {
 public:
  Vec3 seen{0, 0, 0};
  void LateUpdate() override {
    Transform* arm = transform().Find("torso/arm");
    seen = arm->localPosition();
    // Adds to whatever is there. If the animator did not rewrite the bone each frame, x would grow
    // by 0.5 a frame: 1.5, 2, 2.5.
    arm->SetLocalPosition(seen + Vec3{0.5f, 0, 0});
  }
};

bool Logged(const LogCapture& log, LogLevel level, const std::string& fragment) {
  for (const LogLine& line : log.Lines()) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class AnimatorComponent : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallAnimation(engine());
    TypeRegistry::Get().Add<ArmNudger, Behaviour>("ArmNudger");
    AdoptController("animations/Test", kTestController);
  }

  // Parses the text and hands the asset to the engine, which owns it from then on; the returned
  // reference is valid as long as the engine keeps it. A parse error is recorded without ending
  // the test.
  AnimatorControllerAsset& AdoptController(const std::string& path, const std::string& text) {
    ControllerLoadResult result = ParseAnimatorController(text, path, "Test");
    EXPECT_TRUE(result) << result.error;
    auto asset = std::make_unique<AnimatorControllerAsset>(result.controller);
    return static_cast<AnimatorControllerAsset&>(*engine().assets().Adopt(path, std::move(asset)));
  }

  // A body with one animated bone "arm" below an intermediate object.
  Scene& LoadBody(const std::string& extraComponents = "") {
    // The extra text is spliced in right after the Animator object, so it must begin with a comma.
    return LoadScene(R"({"objects": [
      {"name": "Body", "components": [
         {"type": "Animator", "fields": {"controller": {"asset": "animations/Test"}}})" +
                     extraComponents + R"(],
       "children": [{"name": "torso", "children": [{"name": "arm", "position": [0, 2, 0]}]}]}
    ]})");
  }

  Animator& BodyAnimator(Scene& scene) { return *Find(scene, "Body")->GetComponent<Animator>(); }
  Transform& Arm(Scene& scene) { return Find(scene, "arm")->transform(); }
};

TEST_F(AnimatorComponent, CrossFadeBlendsTheBonesFrameByFrame) {
  Scene& scene = LoadBody();
  Animator& animator = BodyAnimator(scene);
  Transform& arm = Arm(scene);
  ASSERT_EQ(animator.Bones().size(), 1u);
  // The JSON names no default state, so the first one in the list plays.
  EXPECT_EQ(animator.CurrentStateName(), "Rise");

  // A step is 1/64 s and "Rise" climbs one unit a second, so y is 2 + frame/64, reaching 2.25 at
  // frame 16.
  for (int frame = 1; frame <= 16; ++frame) {
    engine().Frame();
    ExpectNear(arm.localPosition(), kArmRest + Vec3{0, frame * kTestStep, 0}, "rising");
  }

  animator.CrossFadeInFixedTime("Side", 0.25f);
  EXPECT_EQ(animator.CurrentStateName(), "Side");
  for (int frame = 1; frame <= 16; ++frame) {
    engine().Frame();
    // "Rise" keeps playing under the fade while the weight climbs linearly to 1.
    const Vec3 rise = kArmRest + Vec3{0, 0.25f + frame * kTestStep, 0};
    const Vec3 side = kArmRest + Vec3{1, 0, 0};
    // The fade lasts 0.25 s, or 16 steps. At frame 8 "Rise" gives (0, 2.375, 0), "Side" gives (1,
    // 2, 0) and the half-way blend is (0.5, 2.1875, 0).
    const float weight = frame / 16.0f;
    ExpectNear(arm.localPosition(), rise + (side - rise) * weight, "fading");
    // The transition is over within the frame that brings the weight to 1, not one frame later.
    EXPECT_EQ(animator.IsInTransition(), frame < 16);
  }
  engine().Frame();
  ExpectNear(arm.localPosition(), kArmRest + Vec3{1, 0, 0}, "after the fade");
}

TEST_F(AnimatorComponent, LateUpdateSeesThePoseAndItsAdjustmentDoesNotAccumulate) {
  Scene& scene = LoadBody(R"(, {"type": "ArmNudger"})");
  Animator& animator = BodyAnimator(scene);
  auto& nudger = *Find(scene, "Body")->GetComponent<ArmNudger>();
  Transform& arm = Arm(scene);
  animator.Play("Side");
  for (int frame = 0; frame < 3; ++frame) {
    engine().Frame();
    ExpectNear(nudger.seen, kArmRest + Vec3{1, 0, 0}, "pose seen in LateUpdate");
    ExpectNear(arm.localPosition(), kArmRest + Vec3{1.5f, 0, 0}, "adjusted bone after the frame");
  }
}

TEST_F(AnimatorComponent, AHeldRotationComesBackAfterCodeTurnedTheBone) {
  // "Hold" keeps the arm turned 90 degrees about y: from the second frame on the
  // pose does not change, and the animator writes the bone only when it differs.
  AdoptController("animations/Hold", R"({"states": [{"name": "Hold", "clip": {
      "duration": 1, "loop": true, "curves": [
        {"bone": "arm", "channel": "rotation", "keys": [[0, 0, 90, 0], [1, 0, 90, 0]]}]}}]})");
  Scene& scene = LoadScene(R"({"objects": [
      {"name": "Body", "components": [
         {"type": "Animator", "fields": {"controller": {"asset": "animations/Hold"}}}],
       "children": [{"name": "torso", "children": [{"name": "arm", "position": [0, 2, 0]}]}]}
    ]})");
  Transform& arm = Arm(scene);
  engine().Frame();
  // Turning forward, which is +z, by 90 degrees about y gives +x.
  const Vec3 held = arm.forward();
  ExpectNear(held, {1, 0, 0}, "held pose");
  for (int frame = 0; frame < 3; ++frame) {
    // Opposite to the held pose, so a bone left alone stays at -x and fails. The comparison that
    // decides on a write must use the bone's present rotation; the pose itself is the same as last
    // frame.
    arm.SetLocalRotation(EulerToQuat({0, -90, 0}));
    ExpectNear(arm.forward(), {-1, 0, 0}, "turned by code");
    engine().Frame();
    ExpectNear(arm.forward(), held, "posed again");
  }
}

TEST_F(AnimatorComponent, OnlyEnabledLiveAnimatorsAdvance) {
  Scene& scene = LoadBody();
  Animator& animator = BodyAnimator(scene);
  Transform& arm = Arm(scene);
  engine().RunFrames(8);
  const Vec3 at8 = kArmRest + Vec3{0, 8 * kTestStep, 0};
  ExpectNear(arm.localPosition(), at8, "running");

  animator.SetEnabled(false);
  engine().RunFrames(8);
  ExpectNear(arm.localPosition(), at8, "disabled");
  // A disabled animator is taken out of the system's list, not merely skipped while stepping.
  EXPECT_TRUE(FindSystem<AnimationSystem>()->Animators().empty());

  // Enabled again before the object is switched off, so the next stop can come only from the
  // inactive object.
  animator.SetEnabled(true);
  Find(scene, "Body")->SetActive(false);
  engine().RunFrames(8);
  ExpectNear(arm.localPosition(), at8, "inactive object");

  Find(scene, "Body")->SetActive(true);
  engine().Frame();
  // Time stood still during the 16 idle frames and is not caught up: this is the ninth step, y =
  // 2.140625.
  ExpectNear(arm.localPosition(), kArmRest + Vec3{0, 9 * kTestStep, 0}, "resumed");

  Destroy(Find(scene, "Body"));
  engine().Frame();
  EXPECT_TRUE(FindSystem<AnimationSystem>()->Animators().empty()) << "a destroyed animator leaves";

  Destroy(Find(scene, "Body"));
  engine().Frame();
  EXPECT_TRUE(FindSystem<AnimationSystem>()->Animators().empty()) << "a destroyed animator leaves";
}

TEST_F(AnimatorComponent, ChangingTheControllerRebindsFromTheRestPose) {
  Scene& scene = LoadBody();
  Animator& animator = BodyAnimator(scene);
  Transform& arm = Arm(scene);
  animator.Play("Side");
  engine().RunFrames(4);
  ExpectNear(arm.localPosition(), kArmRest + Vec3{1, 0, 0}, "posed");

  // An edited copy held only by this animator, as the skin editor assigns it.
  auto copy = std::make_shared<AnimatorController>(*animator.EffectiveController());
  // The default is an index into the copy's own states. The shared asset is not altered and still
  // starts in its own default.
  copy->defaultState = copy->FindState("Rise");
  animator.SetController(copy);
  // No frame has run yet: assigning a controller restores the rest pose itself. Without that,
  // binding would take (1, 2, 0) as the new rest and later offsets would stack on it.
  ExpectNear(arm.localPosition(), kArmRest, "back at rest when rebound");
  engine().Frame();
  ExpectNear(arm.localPosition(), kArmRest + Vec3{0, kTestStep, 0}, "posed by the copy");

  // The cast picks the overload, since a plain nullptr would fit both the asset pointer and the
  // shared pointer.
  animator.SetController(static_cast<AnimatorControllerAsset*>(nullptr));
  ExpectNear(arm.localPosition(), kArmRest, "no controller");
  EXPECT_EQ(animator.CurrentStateName(), "");
  LogCapture log;
  animator.Play("Rise");
  EXPECT_TRUE(Logged(log, LogLevel::Warning, "Animator on \"Body\" has no controller"));
  engine().Frame();
  ExpectNear(arm.localPosition(), kArmRest, "nothing plays");
}

TEST_F(AnimatorComponent, InstantiatedSkinsBindTheirOwnBones) {
  LoadErrors errors;
  // "playOnStart" replaces the first state as the starting one. If it were ignored, the arm would
  // be at y = 2 + 1/64 instead of x = 1.
  GameObject* skin = engine().assets().AddTemplateFromText("templates/testSkin", R"({"root": {
      "name": "Skin", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "animations/Test"},
                                        "playOnStart": "Side"}}],
      "children": [{"name": "arm", "position": [0, 2, 0]}]}})",
                                                           errors);
  ASSERT_NE(skin, nullptr) << (errors.empty() ? "" : errors[0].ToString());
  Scene& scene = LoadScene(R"({"objects": [{"name": "ModelA"}, {"name": "ModelB"}]})");
  // Both copies contain a child named "arm", so the bone search has to stay within the animator's
  // own object.
  GameObject& a = Instantiate(*skin, &Find(scene, "ModelA")->transform());
  GameObject& b = Instantiate(*skin, &Find(scene, "ModelB")->transform());
  engine().Frame();
  for (GameObject* body : {&a, &b}) {
    ASSERT_EQ(body->GetComponent<Animator>()->Bones().size(), 1u);
    ExpectNear(body->transform().Find("arm")->localPosition(), kArmRest + Vec3{1, 0, 0},
               "each copy posed from its own rest");
  }
  ExpectNear(skin->transform().Find("arm")->localPosition(), kArmRest, "the template is untouched");
}

// The nested JSON of the humanoid rig's bones, each with its rest position.
std::string RigChildren(std::string_view parent) {
  std::string out;
  // Scans the whole rig for direct children and recurses into each, so the call with an empty
  // parent yields the full tree. A bone without children gets an empty string and so an empty
  // array, which ends the recursion.
  for (const HumanoidBone& bone : HumanoidRig()) {
    if (bone.parent != parent) continue;
    const Vec3 p = bone.restPosition;
    out += std::string(out.empty() ? "" : ",") + R"({"name": ")" + std::string(bone.name) +
           R"(", "position": [)" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
           std::to_string(p.z) + R"(], "children": [)" + RigChildren(bone.name) + "]}";
  }
  return out;
}

TEST_F(AnimatorComponent, BuiltInControllerLoadsByNameAndBindsTheHumanoidRig) {
  const TypeInfo& type = TypeOf<AnimatorControllerAsset>();
  auto* asset = dynamic_cast<AnimatorControllerAsset*>(
      engine().assets().LoadResource("Animator Controller", type));
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->assetName(), "Animator Controller");
  for (const char* state : {"Run", "Damage", "StandUp", "Idle", "Dance", "Down"}) {
    EXPECT_GE(asset->controller()->FindState(state), 0) << state;
  }

  // Capturing starts before the scene is loaded, because missing bones are reported while the
  // animator binds.
  LogCapture log;
  Scene& scene = LoadScene(R"({"objects": [{"name": "Skin", "components": [
      {"type": "Animator", "fields": {"controller": {"asset": "animations/Animator Controller"}}}],
      "children": [)" + RigChildren("") +
                           "]}]}");
  Animator& animator = *Find(scene, "Skin")->GetComponent<Animator>();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every animated bone is found";
  std::set<std::string> animated;
  for (const ControllerState& state : asset->controller()->states) {
    for (const BoneCurve& curve : state.clip.curves) animated.insert(curve.bone);
  }
  EXPECT_EQ(animator.Bones().size(), animated.size());
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  animator.CrossFadeInFixedTime("Run", 0.5f);
  engine().RunFor(0.75);
  const Quat leg = Find(scene, "upperLeg.L")->transform().localRotation();
  // For a unit quaternion |w| is the cosine of half the angle, so below 0.999 means a turn of more
  // than about 5 degrees. The absolute value is needed because q and -q are the same rotation.
  EXPECT_LT(std::abs(leg.w), 0.999f) << "the running legs swing";
  EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorComponent, UnsafeOrMissingResourceNamesLoadNothing) {
  const TypeInfo& type = TypeOf<AnimatorControllerAsset>();
  for (const char* name : {"../project", "..", ".hidden", "sub/../../project", "Missing"}) {
    // A fresh capture per name, so an error from an earlier name cannot satisfy the check.
    LogCapture log;
    EXPECT_EQ(engine().assets().LoadResource(name, type), nullptr) << name;
    EXPECT_GT(log.Count(LogLevel::Error), 0) << name;
  }
}

TEST(AnimatorControllerLoader, BrokenFileErrorNamesFileAndJsonPath) {
  // Declared before the engine so that the folder outlives it.
  testing::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "animations");
  std::ofstream(dir.File("animations/Broken One.json"))
      << R"({"states": [{"name": "A", "clip": {"duration": 1, "curves": [
            {"bone": "arm", "channel": "twist", "keys": [[0, 0, 0, 0]]}]}}]})";
  Engine engine(EngineConfig{dir.Path().string()});
  InstallAnimation(engine);
  LoadErrors errors;
  EXPECT_EQ(
      engine.assets().Load("animations/Broken One", TypeOf<AnimatorControllerAsset>(), errors),
      nullptr);
  // One mistake gives one error; the bad channel must not bring follow-up messages.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, dir.File("animations/Broken One.json"));
  EXPECT_EQ(errors[0].jsonPath, "/states/0/clip/curves/0/channel");
  EXPECT_NE(errors[0].message.find("expected"), std::string::npos) << errors[0].message;

  // A scene that refers to it reports the same problem and loads nothing broken.
  Scene* scene = engine.scenes().LoadSceneFromText("S", R"({"objects": [{"name": "Body",
      "components": [{"type": "Animator",
                      "fields": {"controller": {"asset": "animations/Broken One"}}}]}]})");
  std::string all;
  for (const auto& e : engine.scenes().lastErrors()) all += e.ToString() + "\n";
  EXPECT_EQ(scene, nullptr);
  EXPECT_NE(all.find("Broken One.json:/states/0/clip/curves/0/channel"), std::string::npos) << all;
}

}  // namespace
}  // namespace swell
