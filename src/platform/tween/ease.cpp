/*
 * Maps linear progress from 0 to 1 onto easing curves, and gives each curve its name. EaseValue
 * picks the formula, with helpers for the bounce and elastic shapes. Back and elastic curves leave
 * the 0 to 1 range on the way, so callers must not assume a clamped result.
 */
#include <cmath>

#include "platform/tween/tween_types.h"

namespace swell {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas with the same steepness, each shifted to its own low point. The factor 7.5625 is
// 2.75 squared, so the first arc reaches 1 at t = 1 / 2.75. For t = 0.5 the second arc gives
// 7.5625 * 0.002066 + 0.75, about 0.7656.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}

float InElastic(float t, float period) {
  // The ends are returned as they are because the decaying wave does not reach zero: its amplitude
  // at t = 0 is still 2^-10.
  if (t == 0 || t == 1) return t;
  // A quarter-period shift puts a peak of the wave at t = 1, where the formula gives 1.
  const float s = period / 4;
  t -= 1;
  return -(std::exp2(10 * t) * std::sin((t - s) * kTwoPi / period));
}
float OutElastic(float t, float period) {
  if (t == 0 || t == 1) return t;
  const float s = period / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      // In-out curves run the in form on the first half and the out form on the second, meeting at
      // 0.5. Here 0.25 gives 0.125 and 0.75 gives 0.875.
      if (t < 0.5f) return 2 * t * t;
      t = 2 * t - 2;
      return -0.5f * (t * t - 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1;
      return t * t * t + 1;
    case Ease::InOutCubic:
      if (t < 0.5f) return 4 * t * t * t;
      t = 2 * t - 2;
      return 0.5f * (t * t * t + 2);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1;
      // An even power loses the sign of t - 1, so it is subtracted from 1, unlike the cubic and
      // quintic forms.
      return -(t * t * t * t - 1);
    case Ease::InOutQuart:
      if (t < 0.5f) return 8 * t * t * t * t;
      t = 2 * t - 2;
      return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1;
      return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      if (t < 0.5f) return 16 * t * t * t * t * t;
      t = 2 * t - 2;
      return 0.5f * (t * t * t * t * t + 2);
    case Ease::InExpo:
      // Without the special case t = 0 would give 2^-10 instead of 0.
      return t == 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      if (t < 0.5f) return 0.5f * std::exp2(10 * (2 * t - 1));
      return 0.5f * (2 - std::exp2(-10 * (2 * t - 1)));
    case Ease::InCirc:
      // Needs t no greater than 1, or the square root is of a negative number.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      t -= 1;
      return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
      t *= 2;
      if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InBack:
      // Dips below zero first: t = 0.5 gives about -0.088.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack:
      t -= 1;
      return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the overshoot too; the larger s, about 2.59,
      // keeps it near a tenth of the range.
      const float s = kBackOvershoot * 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InElastic:
      return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic: {
      // The in-out form stretches the period by half, as Penner's original does.
      const float period = kElasticPeriod * 1.5f;
      if (t == 0 || t == 1) return t;
      const float s = period / 4;
      // Progress becomes -1 to 1, and both branches meet at 0.5 when t is 0.
      t = 2 * t - 1;
      if (t < 0) return -0.5f * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / period);
      return 0.5f * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * InBounce(2 * t);
      return 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  return t;
}

const char* EaseName(Ease ease) {
  static constexpr const char* kNames[kEaseCount] = {
      "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  // Names are looked up by position, so the table must follow the order of the enum.
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace swell
