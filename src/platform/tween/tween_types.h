#pragma once
// Vocabulary of the tween layer: eases, loop types and rotation modes.
#include <cstdint>

namespace swell {

// Penner's easing equations, under their usual names.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease of every tween whose caller sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Restart: every cycle runs from the start value again. Yoyo: cycles alternate
// forwards and backwards. Incremental: each cycle continues from where the last ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Fast: each Euler angle takes the shortest way (at most 180 degrees).
// FastBeyond360: the angles run exactly from start to end, whole turns included.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

// Value of the ease at normalised time t (0 at the start, 1 at the end).
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace swell
