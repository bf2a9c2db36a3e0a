#pragma once
// Keyframed animation of a set of bones, addressed by bone name.
//
// Curves are relative to the bone's rest pose, so one clip fits skin bodies of
// different proportions: a position key is an offset added to the rest
// position, a rotation key is applied after the rest rotation, a scale key
// multiplies the rest scale. Values between keys are interpolated linearly
// (rotations by slerp the short way round); before the first key and after the
// last one the nearest key holds.
#include <string>
#include <vector>

#include "platform/anim/pose.h"
#include "platform/core/math.h"

namespace swell {

enum class CurveChannel { Position, Rotation, Scale };

const char* CurveChannelName(CurveChannel channel);

struct VectorKey {
  float time = 0;
  Vec3 value{0, 0, 0};
};

struct RotationKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

// The slerp between two neighbouring rotation keys, its acos and sine worked
// out once: sampling then takes two sines instead of an acos and three (and
// keys this close, a plain blend towards the nearer end, as slerp does). It
// keeps the two key values it was made from and is not used once they differ.
struct RotationSpan {
  Quat from{1, 0, 0, 0};
  Quat to{1, 0, 0, 0};
  Quat farEnd{1, 0, 0, 0};  // `to`, negated when that is the shorter way round
  float angle = 0;
  float sinAngle = 0;
  bool linear = true;  // keys this close blend linearly, as slerp does
  // The last value sampled in this span and where: every animator playing the
  // clip shares it, and runners that started a state together sample the
  // same instants. (Animation runs on the engine's one thread.)
  mutable float lastFactor = 0;
  mutable Quat lastValue{1, 0, 0, 0};
  mutable bool hasLast = false;
};

// One animated channel of one bone. Exactly one of the key lists is used,
// chosen by `channel`; keys are in strictly increasing time order.
struct BoneCurve {
  std::string bone;
  CurveChannel channel = CurveChannel::Rotation;
  std::vector<VectorKey> vectorKeys;
  std::vector<RotationKey> rotationKeys;
};

struct AnimationClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<BoneCurve> curves;
  // Per curve, the spans of its rotation keys (PrepareRotationSpans). Missing
  // or out of date, the keys are slerped directly, to the same result.
  std::vector<std::vector<RotationSpan>> rotationSpans;

  void PrepareRotationSpans();

  // Clip-local time of playback time `t`: wraps into [0, duration) when
  // looping, clamps to [0, duration] otherwise.
  float LocalTime(float t) const;
};

// Where a curve's last key search ended: the index of the first key later
// than the time sampled then. A playing clip mostly samples the same span as
// last frame or the next one, which a search starting here finds at once.
struct KeyCursor {
  size_t next = 0;
};

Vec3 SampleVector(const std::vector<VectorKey>& keys, float time);
Quat SampleRotation(const std::vector<RotationKey>& keys, float time);
// One span per pair of neighbouring keys.
std::vector<RotationSpan> PrepareRotationSpans(const std::vector<RotationKey>& keys);
// The same value as SampleRotation(keys, time), bit for bit, with the keys' spans.
Quat SampleRotation(const std::vector<RotationKey>& keys, const std::vector<RotationSpan>& spans,
                    float time);
// The same values again, the key search starting at the cursor (which it moves).
Vec3 SampleVector(const std::vector<VectorKey>& keys, float time, KeyCursor& cursor);
Quat SampleRotation(const std::vector<RotationKey>& keys, const std::vector<RotationSpan>& spans,
                    float time, KeyCursor& cursor);

// Applies one curve at clip-local `time` on top of the bone's rest transform.
void ApplyCurve(const BoneCurve& curve, float time, const BoneTransform& rest, BoneTransform& out);
// The same, with the spans of the curve's rotation keys.
void ApplyCurve(const BoneCurve& curve, const std::vector<RotationSpan>& spans, float time,
                const BoneTransform& rest, BoneTransform& out);
// The same, the key search starting at the curve's cursor.
void ApplyCurve(const BoneCurve& curve, const std::vector<RotationSpan>& spans, float time,
                const BoneTransform& rest, BoneTransform& out, KeyCursor& cursor);

}  // namespace swell
