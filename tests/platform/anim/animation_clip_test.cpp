/*
 * These tests check the sampling functions under the animator: mapping playback time into a clip,
 * interpolating vector and rotation keys, and laying a curve's value over a bone's rest pose.
 * Rotation keys can be sampled directly or through prepared spans, with or without a cursor, and
 * the direct path serves as the reference that the others must match bit for bit.
 */
#include "platform/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace swell {
namespace {

struct LocalTimeCase {
  bool loop;
  float playback;
  float expected;
};

TEST(AnimationClip, LoopingWrapsAndOneShotClampsAtTheEnd) {
  const LocalTimeCase cases[] = {
      {true, 0.25f, 0.25f},  {true, 1.25f, 0.25f}, {true, 2.0f, 0.0f},  {true, 7.75f, 0.75f},
      {false, 0.25f, 0.25f}, {false, 1.25f, 1.0f}, {false, 9.0f, 1.0f}, {false, -1.0f, 0.0f},
  };
  for (const LocalTimeCase& c : cases) {
    AnimationClip clip;
    clip.duration = 1;
    clip.loop = c.loop;
    EXPECT_NEAR(clip.LocalTime(c.playback), c.expected, 1e-5f)
        << (c.loop ? "loop " : "once ") << c.playback;
  }
}

TEST(AnimationClip, VectorKeysInterpolateLinearlyAndHoldOutsideTheirRange) {
  const std::vector<VectorKey> keys = {{0.2f, {0, 0, 0}}, {0.6f, {4, -2, 8}}, {1.0f, {4, 2, 8}}};
  const struct {
    float time;
    Vec3 expected;
  } cases[] = {
      {0.0f, {0, 0, 0}},  {0.2f, {0, 0, 0}}, {0.4f, {2, -1, 4}},
      {0.6f, {4, -2, 8}}, {0.8f, {4, 0, 8}}, {5.0f, {4, 2, 8}},
  };
  for (const auto& c : cases) {
    const Vec3 v = SampleVector(keys, c.time);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.time;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.time;
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.time;
  }
}

TEST(AnimationClip, RotationKeysSlerpTheShortWayRound) {
  // 350 degrees and 10 degrees are 20 degrees apart: half-way is 0, not 180.
  const std::vector<RotationKey> keys = {{0, EulerToQuat({0, 350, 0})},
                                         {1, EulerToQuat({0, 10, 0})}};
  const Quat half = SampleRotation(keys, 0.5f);
  // A quaternion and its negation are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(half, kQuatIdentity)), 1.0f, 1e-5f);
  const Vec3 quarter = SampleRotation(keys, 0.75f) * kVec3Forward;
  // Three quarters of the 20 degrees from 350 lands on 5 degrees of yaw, whose forward vector has
  // x = sin 5.
  EXPECT_NEAR(quarter.x, std::sin(5 * kDeg2Rad), 1e-4f);
}

TEST(AnimationClip, PreparedSpansSampleTheSameBitsAsSlerpingTheKeys) {
  // Random keys, some far apart (the long way round included), some nearly
  // equal (the linear blend), sampled across every span.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> angle(-180, 180);
  std::uniform_real_distribution<float> nudge(-0.01f, 0.01f);
  std::vector<RotationKey> keys;
  Vec3 euler{0, 0, 0};
  for (int i = 0; i < 400; ++i) {
    // One key in four moves at most 0.01 degrees on two axes from the one before; the rest are
    // unrelated rotations.
    euler = i % 4 == 3 ? euler + Vec3(nudge(random), nudge(random), 0)
                       : Vec3(angle(random), angle(random), angle(random));
    keys.push_back({i * 0.1f, EulerToQuat(euler)});
  }
  const std::vector<RotationSpan> spans = PrepareRotationSpans(keys);
  // A span joins two neighbouring keys, so 400 keys make 399 spans.
  ASSERT_EQ(spans.size(), keys.size() - 1);
  // Forwards, backwards, then jumping about: each span remembers its last
  // sample, and a cursor follows the playback from span to span.
  std::uniform_int_distribution<int> anyStep(-5, 400 * 37 + 5);
  for (int pass = 0; pass < 3; ++pass) {
    KeyCursor cursor;
    for (int i = -5; i < 400 * 37 + 5; ++i) {
      const int step = pass == 0 ? i : pass == 1 ? 400 * 37 - i : anyStep(random);
      // There are 37 samples to a key interval, and the steps run past both ends, so the held
      // first and last keys are compared too.
      const float time = step * (0.1f / 37);
      const Quat prepared = SampleRotation(keys, spans, time);
      // Asking twice for the same time makes the second call meet the sample the span has just
      // remembered.
      const Quat again = SampleRotation(keys, spans, time);
      const Quat followed = SampleRotation(keys, spans, time, cursor);
      const Quat plain = SampleRotation(keys, time);
      // Comparing bytes is stricter than comparing floats, since 0 and -0 would differ here.
      ASSERT_EQ(std::memcmp(&prepared, &plain, sizeof(Quat)), 0) << "at " << time;
      ASSERT_EQ(std::memcmp(&again, &plain, sizeof(Quat)), 0) << "again at " << time;
      ASSERT_EQ(std::memcmp(&followed, &plain, sizeof(Quat)), 0) << "cursor at " << time;
    }
  }
  // A key changed after preparing: its spans no longer apply.
  keys[5].value = EulerToQuat({10, 20, 30});
  // 0.55 lies between keys 5 and 6, a span prepared from the old value of key 5, so the result has
  // to come from the current keys.
  const Quat changed = SampleRotation(keys, spans, 0.55f);
  const Quat expected = SampleRotation(keys, 0.55f);
  EXPECT_EQ(std::memcmp(&changed, &expected, sizeof(Quat)), 0);
}

TEST(AnimationClip, CurvesApplyOnTopOfTheRestPose) {
  BoneTransform rest;
  rest.position = {0, 0.95f, 0};
  rest.rotation = EulerToQuat({0, 90, 0});
  rest.scale = {2, 2, 2};

  BoneCurve position{"hip", CurveChannel::Position, {{0, {0, -0.5f, 0}}}, {}};
  BoneCurve rotation{"hip", CurveChannel::Rotation, {}, {{0, EulerToQuat({-90, 0, 0})}}};
  BoneCurve scale{"hip", CurveChannel::Scale, {{0, {1.5f, 1, 1}}}, {}};
  BoneTransform out = rest;
  for (const BoneCurve* curve : {&position, &rotation, &scale}) ApplyCurve(*curve, 0, rest, out);

  // Position curves add to rest (0.95 - 0.5 = 0.45), while scale curves multiply it (2 * 1.5 = 3).
  EXPECT_NEAR(out.position.y, 0.45f, 1e-5f);
  EXPECT_NEAR(out.scale.x, 3.0f, 1e-5f);
  EXPECT_NEAR(out.scale.y, 2.0f, 1e-5f);
  // The pitch happens in the rested frame: up tips backwards, away from rest forward (+x).
  const Vec3 up = out.rotation * kVec3Up;
  // The curve's rotation is applied first and the rest yaw after it: the pitch takes up to -z, and
  // the yaw turns -z to -x. In the opposite order x would be 0.
  EXPECT_NEAR(up.x, -1.0f, 1e-4f);
  EXPECT_NEAR(up.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace swell
