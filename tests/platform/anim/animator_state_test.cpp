/*
 * These tests drive AnimatorState directly, without engine or scene. It is built from a parsed
 * controller, a list of bone names and a rest pose; Play and CrossFade choose states, Advance
 * moves the clock, and Evaluate fills a Pose indexed like the bone list. The expected numbers rest
 * on clips simple enough to work out by hand, with special care for fades that are interrupted by
 * another fade.
 */
#include "platform/anim/animator_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/controller_loader.h"
#include "platform/core/log.h"

namespace swell {
namespace {

// True when a line of that level contains `fragment`.
bool Logged(const LogCapture& log, LogLevel level, const std::string& fragment) {
  for (const LogLine& line : log.Lines()) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// "arm" moves along x: state A at 10 units per second (looping each second),
// B holds x = 100, C holds x = -100 at double speed; "pad" is only scaled.
constexpr const char* kController = R"({
  "defaultState": "A",
  "states": [
    { "name": "A", "clip": { "duration": 1, "loop": true, "curves": [
      { "bone": "arm", "channel": "position", "keys": [[0, 0, 0, 0], [1, 10, 0, 0]] } ] } },
    { "name": "B", "clip": { "duration": 1, "curves": [
      { "bone": "arm", "channel": "position", "keys": [[0, 100, 0, 0]] },
      { "bone": "arm", "channel": "rotation", "keys": [[0, 0, 90, 0]] } ] } },
    { "name": "C", "speed": 2, "clip": { "duration": 1, "curves": [
      { "bone": "arm", "channel": "position", "keys": [[0, -100, 0, 0]] },
      { "bone": "pad", "channel": "scale", "keys": [[0, 2, 2, 2]] } ] } }
  ]
})";

// The two indices below are positions in this list, and poses use the same order, so they have to
// change together.
const std::vector<std::string> kBones = {"root", "arm", "pad"};
constexpr int kArm = 1;
constexpr int kPad = 2;
// Not zero, so that a curve value wrongly taken as absolute instead of relative to rest would
// show.
constexpr float kArmRestX = 1;

std::shared_ptr<const AnimatorController> TestController() {
  ControllerLoadResult result = ParseAnimatorController(kController, "inline.json", "Test");
  EXPECT_TRUE(result) << result.error;
  return result.controller;
}

class AnimatorStateTest : public ::testing::Test {
 protected:
  AnimatorStateTest()
      : animator_(TestController(), kBones, RestPose()), pose_(animator_.MakePose()) {}

  static std::vector<BoneTransform> RestPose() {
    std::vector<BoneTransform> rest(kBones.size());
    rest[kArm].position = {kArmRestX, 0, 0};
    return rest;
  }

  float ArmX() {
    // Evaluates afresh on every call, so a test can read the arm straight after Advance or
    // CrossFade.
    animator_.Evaluate(pose_);
    return pose_.bones[kArm].position.x;
  }

  // Must stay declared before the pose, which the constructor makes from it.
  AnimatorState animator_;
  Pose pose_;
};

TEST_F(AnimatorStateTest, StartsInTheDefaultStateAndLoopsIt) {
  EXPECT_EQ(animator_.CurrentStateName(), "A");
  animator_.Advance(0.25f);
  EXPECT_NEAR(ArmX(), kArmRestX + 2.5f, 1e-4f);
  animator_.Advance(1.0f);
  EXPECT_NEAR(ArmX(), kArmRestX + 2.5f, 1e-4f);
  // The position wraps with the loop but the normalized time goes on counting, here to one and a
  // quarter passes.
  EXPECT_NEAR(animator_.NormalizedTime(), 1.25f, 1e-4f);
}

TEST_F(AnimatorStateTest, CrossFadeWeightRisesLinearlyOverExactlyTheDuration) {
  animator_.Advance(0.25f);
  animator_.CrossFade("B", 0.5f);
  EXPECT_EQ(animator_.CurrentStateName(), "B");
  EXPECT_TRUE(animator_.IsInTransition());
  EXPECT_FLOAT_EQ(animator_.BlendWeight(), 0.0f);
  // At weight 0 the pose is still entirely that of A, so starting a fade doesn't move the bone.
  EXPECT_NEAR(ArmX(), kArmRestX + 2.5f, 1e-4f);

  // A keeps playing under the fade: at 0.5 s it is at x = 5.
  animator_.Advance(0.25f);
  EXPECT_FLOAT_EQ(animator_.BlendWeight(), 0.5f);
  // Half-way between 5 and 100 is 52.5, which on top of rest gives 53.5.
  EXPECT_NEAR(ArmX(), kArmRestX + (5.0f + 100.0f) / 2, 1e-3f);

  animator_.Advance(0.25f);
  EXPECT_FLOAT_EQ(animator_.BlendWeight(), 1.0f);
  EXPECT_FALSE(animator_.IsInTransition());
  EXPECT_NEAR(ArmX(), kArmRestX + 100, 1e-4f);
  // B's clock started with the fade, not at its end, so it has run 0.5 s.
  EXPECT_NEAR(animator_.NormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorStateTest, RotationsBlendBySlerp) {
  animator_.CrossFade("B", 1.0f);
  animator_.Advance(0.5f);
  animator_.Evaluate(pose_);
  const Vec3 forward = pose_.bones[kArm].rotation * kVec3Forward;
  // A has no rotation curve and leaves the arm at its rest rotation, so half of B's 90 degrees is
  // 45.
  EXPECT_NEAR(forward.x, std::sin(45 * kDeg2Rad), 1e-4f);
  EXPECT_NEAR(forward.z, std::cos(45 * kDeg2Rad), 1e-4f);
}

TEST_F(AnimatorStateTest, FadingAgainMidFadeStartsFromTheBlendedPose) {
  const struct {
    const char* second;
    float target;  // arm x offset of the second state at the time it is reached
  } cases[] = {{"C", -100}, {"A", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    // The animator is shared by both cases, so Play clears the state left by the first one.
    animator_.Play("A");
    animator_.CrossFade("B", 0.5f);
    animator_.Advance(0.2f);
    // The weight is 0.4 here, with A at 2 and B at 100: the offset is 41.2, and with rest the arm
    // is at 42.2.
    const float before = ArmX();
    animator_.CrossFade(c.second, 0.4f);
    EXPECT_EQ(animator_.CurrentStateName(), c.second);
    EXPECT_FLOAT_EQ(animator_.BlendWeight(), 0.0f);
    EXPECT_NEAR(ArmX(), before, 1e-4f) << "the bone jumped when the second fade began";

    // Small steps never jump: each frame moves at most the full distance over the frames left.
    float previous = before;
    const float step = 0.01f;
    // One frame more than the 40 that make up 0.4 s, in case the float steps add up to slightly
    // less.
    for (int frame = 0; frame < 41; ++frame) {
      animator_.Advance(step);
      const float now = ArmX();
      // The widest fade goes from 42.2 to -99, about 141 units, so 150 over 40 frames is a bound
      // of 3.75 a frame.
      EXPECT_LT(std::abs(now - previous), 150 * step / 0.4f + 1e-3f) << "frame " << frame;
      previous = now;
    }
    EXPECT_FALSE(animator_.IsInTransition());
    // A goes on moving after the fade, so just C, which holds still, is compared with a fixed
    // offset.
    if (std::string(c.second) == "C") {
      EXPECT_NEAR(ArmX(), kArmRestX + c.target, 1e-3f);
    }
  }
}

TEST_F(AnimatorStateTest, FrozenPoseFadesOutLinearly) {
  animator_.CrossFade("B", 0.5f);
  animator_.Advance(0.25f);
  const float frozen = ArmX();  // half-way between A at x = 2.5 and B at 100
  EXPECT_NEAR(frozen, kArmRestX + 51.25f, 1e-3f);
  animator_.CrossFade("C", 1.0f);
  animator_.Advance(0.25f);
  // A quarter of the way from 52.25 to -99 is about 14.44. The start stays fixed, although A would
  // have moved on in the meantime.
  EXPECT_NEAR(ArmX(), frozen + (kArmRestX - 100 - frozen) * 0.25f, 1e-3f);
}

TEST_F(AnimatorStateTest, UnknownStateWarnsAndKeepsPlaying) {
  animator_.Advance(0.25f);
  for (const char* call : {"Play", "CrossFade"}) {
    // A new capture for each call, so the count of one warning applies to Play and CrossFade
    // separately.
    LogCapture log;
    if (std::string(call) == "Play") {
      animator_.Play("Jump");
    } else {
      animator_.CrossFade("Jump", 0.25f);
    }
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "\"Jump\"")) << call;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << call;
    EXPECT_EQ(animator_.CurrentStateName(), "A");
    EXPECT_FALSE(animator_.IsInTransition());
  }
  animator_.Advance(0.25f);
  // The failed calls did not restart the clock: two steps of 0.25 s bring A to 5.
  EXPECT_NEAR(ArmX(), kArmRestX + 5, 1e-4f);
}

TEST_F(AnimatorStateTest, CrossFadeToThePlayingStateChangesNothing) {
  animator_.Advance(0.5f);
  animator_.CrossFade("A", 0.25f);
  EXPECT_FALSE(animator_.IsInTransition());
  // A restart would have put this back to 0; Play, by contrast, does begin the state again.
  EXPECT_NEAR(animator_.NormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorStateTest, PlayAndZeroLengthFadeJumpToTheStartOfTheState) {
  animator_.Advance(0.3f);
  animator_.CrossFade("C", 0.0f);
  EXPECT_FALSE(animator_.IsInTransition());
  EXPECT_NEAR(ArmX(), kArmRestX - 100, 1e-4f);
  animator_.Advance(0.25f);
  EXPECT_NEAR(animator_.NormalizedTime(), 0.5f, 1e-5f) << "state speed 2 doubles the clock";
  animator_.Advance(10.0f);
  // At double speed the clock would pass 20, but it is held at the end of the clip.
  EXPECT_NEAR(animator_.NormalizedTime(), 1.0f, 1e-5f) << "a one-shot state stops at its end";
  animator_.CrossFade("B", 0.5f);
  // Play drops the fade in progress and puts A at its first key, where the offset is 0.
  animator_.Play("A");
  EXPECT_FALSE(animator_.IsInTransition());
  EXPECT_NEAR(ArmX(), kArmRestX, 1e-4f);
}

TEST_F(AnimatorStateTest, WritesOnlyTheChannelsTheControllerAnimates) {
  EXPECT_EQ(pose_.channels[0], kBoneChannelNone);
  // The mask covers all states, not just the one playing: A plays here, yet rotation is included
  // because B has a curve for it.
  EXPECT_EQ(pose_.channels[kArm], kBoneChannelPosition | kBoneChannelRotation);
  EXPECT_EQ(pose_.channels[kPad], kBoneChannelPosition | kBoneChannelRotation | kBoneChannelScale);
  // A bone that the playing clip leaves alone returns to rest, so offsets added after the pose
  // never pile up frame after frame.
  pose_.bones[kPad].position = {5, 5, 5};
  animator_.Evaluate(pose_);
  EXPECT_EQ(pose_.bones[kPad].position, Vec3(0, 0, 0));
  EXPECT_EQ(pose_.bones[kPad].scale, Vec3(1, 1, 1));
}

TEST(AnimatorStateBinding, BonesMissingFromTheSkinAreSkippedWithOneWarning) {
  const std::vector<std::string> bones = {"pad", "other"};
  LogCapture log;
  AnimatorState animator(TestController(), bones, {});
  EXPECT_TRUE(Logged(log, LogLevel::Warning, "\"arm\""));
  // Four curves in three states use the missing "arm", and still there is a single warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Pose pose = animator.MakePose();
  animator.Play("C");
  animator.Evaluate(pose);
  // Binding goes by name: "pad" is at index 0 in this list and still gets C's scale, applied to a
  // default rest pose because none was given.
  EXPECT_EQ(pose.bones[0].scale, Vec3(2, 2, 2));
  EXPECT_EQ(pose.channels[1], kBoneChannelNone);
}

TEST(AnimatorStateBinding, WithoutAControllerEverythingIsAHarmlessNoOp) {
  LogCapture log;
  AnimatorState animator(nullptr, kBones, {});
  Pose pose = animator.MakePose();
  // With a null controller no state can be found, so the call warns with the requested name and
  // starts no transition.
  animator.CrossFade("Run", 0.5f);
  animator.Advance(0.1f);
  animator.Evaluate(pose);
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_TRUE(Logged(log, LogLevel::Warning, "\"Run\""));
  for (uint8_t channels : pose.channels) EXPECT_EQ(channels, kBoneChannelNone);
}

}  // namespace
}  // namespace swell
