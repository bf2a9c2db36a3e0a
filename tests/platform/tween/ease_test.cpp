/*
 * Compares the easing function with a table of expected values at five points in time, then checks
 * the default ease and the names that the type registry gives to eases and loop types. The table
 * carries one row for each ease, and the tests walk the enum by its index from 0 to kEaseCount -
 * 1, so the enum values must stay contiguous.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/type_registry.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_types.h"

namespace swell {
namespace {

// Expected values worked out independently from Penner's equations (back
// overshoot 1.70158, elastic period 0.3, or 0.45 for the in-out form).
struct EaseCase {
  Ease ease;
  std::array<float, 5> at;  // t = 0, 0.25, 0.5, 0.75, 1
};

// For example, InQuad at 0.25 is 0.25 squared, 0.0625, and OutQuad mirrors it as 1 - 0.75 squared,
// 0.4375. The Back and Elastic rows go below 0 or above 1 on purpose: a clamped result would fail
// them.
const EaseCase kEaseCases[] = {
    {Ease::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {Ease::InSine, {0, 0.07612047, 0.2928932, 0.6173166, 1}},
    {Ease::OutSine, {0, 0.3826834, 0.7071068, 0.9238795, 1}},
    {Ease::InOutSine, {0, 0.1464466, 0.5, 0.8535534, 1}},
    {Ease::InQuad, {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::OutQuad, {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::InOutQuad, {0, 0.125, 0.5, 0.875, 1}},
    {Ease::InCubic, {0, 0.015625, 0.125, 0.421875, 1}},
    {Ease::OutCubic, {0, 0.578125, 0.875, 0.984375, 1}},
    {Ease::InOutCubic, {0, 0.0625, 0.5, 0.9375, 1}},
    {Ease::InQuart, {0, 0.00390625, 0.0625, 0.3164062, 1}},
    {Ease::OutQuart, {0, 0.6835938, 0.9375, 0.9960938, 1}},
    {Ease::InOutQuart, {0, 0.03125, 0.5, 0.96875, 1}},
    {Ease::InQuint, {0, 0.0009765625, 0.03125, 0.2373047, 1}},
    {Ease::OutQuint, {0, 0.7626953, 0.96875, 0.9990234, 1}},
    {Ease::InOutQuint, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InExpo, {0, 0.005524272, 0.03125, 0.1767767, 1}},
    {Ease::OutExpo, {0, 0.8232233, 0.96875, 0.9944757, 1}},
    {Ease::InOutExpo, {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InCirc, {0, 0.03175416, 0.1339746, 0.3385622, 1}},
    {Ease::OutCirc, {0, 0.6614378, 0.8660254, 0.9682458, 1}},
    {Ease::InOutCirc, {0, 0.0669873, 0.5, 0.9330127, 1}},
    {Ease::InBack, {0, -0.06413656, -0.0876975, 0.1825903, 1}},
    {Ease::OutBack, {0, 0.8174097, 1.087697, 1.064137, 1}},
    {Ease::InOutBack, {0, -0.09968184, 0.5, 1.099682, 1}},
    {Ease::InElastic, {0, -0.005524272, -0.015625, 0.08838835, 1}},
    {Ease::OutElastic, {0, 0.9116117, 1.015625, 1.005524, 1}},
    {Ease::InOutElastic, {0, 0.01196944, 0.5, 0.9880306, 1}},
    {Ease::InBounce, {0, 0.02734375, 0.234375, 0.5273438, 1}},
    {Ease::OutBounce, {0, 0.4726562, 0.765625, 0.9726562, 1}},
    {Ease::InOutBounce, {0, 0.1171875, 0.5, 0.8828125, 1}},
};

TEST(Ease, EveryEaseFollowsItsEquation) {
  // An ease added to the enum without a row here stops the test at once.
  ASSERT_EQ(std::size(kEaseCases), static_cast<size_t>(kEaseCount));
  constexpr float kTimes[] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const EaseCase& c : kEaseCases) {
    for (size_t i = 0; i < 5; ++i) {
      // The tolerance covers the rounding of the table to about seven digits, yet it is tight
      // enough to demand true end points: the plain InExpo formula gives 2^-10, about 0.00098, at
      // t = 0, where the table wants 0.
      EXPECT_NEAR(EaseValue(c.ease, kTimes[i]), c.at[i], 2e-6f)
          << EaseName(c.ease) << " at t=" << kTimes[i];
    }
  }
}

TEST(Ease, TheDefaultIsQuadraticEaseOut) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_STREQ(EaseName(kDefaultEase), "OutQuad");
}

TEST(Ease, EditorNamesMapBackToTheirEases) {
  // The enum lookup comes after registration, and the null check stops the test before the loop
  // would dereference the result.
  RegisterTweenTypes();
  const EnumInfo* eases = EnumInfoOf<Ease>();
  ASSERT_NE(eases, nullptr);
  for (int i = 0; i < kEaseCount; ++i) {
    // No ease has the value -1, so a lookup that leaves the output untouched cannot pass as a
    // match.
    int64_t value = -1;
    // Goes from index to name and back to a value, so two eases sharing one name would fail as
    // well.
    EXPECT_TRUE(eases->ValueOf(EaseName(static_cast<Ease>(i)), value)) << i;
    EXPECT_EQ(value, i) << EaseName(static_cast<Ease>(i));
  }
  int64_t yoyo = -1;
  EXPECT_TRUE(EnumInfoOf<LoopType>()->ValueOf("Yoyo", yoyo));
  EXPECT_EQ(yoyo, static_cast<int64_t>(LoopType::Yoyo));
}

}  // namespace
}  // namespace swell
