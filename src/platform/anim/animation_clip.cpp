#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace swell {

const char* CurveChannelName(CurveChannel channel) {
  switch (channel) {
    case CurveChannel::Position:
      return "position";
    case CurveChannel::Rotation:
      return "rotation";
    case CurveChannel::Scale:
      return "scale";
  }
  return "?";
}

BoneTransform Blend(const BoneTransform& from, const BoneTransform& to, float weight) {
  if (weight <= 0) return from;
  if (weight >= 1) return to;
  return {glm::mix(from.position, to.position, weight),
          glm::normalize(glm::slerp(from.rotation, to.rotation, weight)),
          glm::mix(from.scale, to.scale, weight)};
}

float AnimationClip::LocalTime(float t) const {
  if (!(duration > 0)) return 0;
  if (loop) {
    float wrapped = std::fmod(t, duration);
    if (wrapped < 0) wrapped += duration;
    return wrapped;
  }
  return std::clamp(t, 0.0f, duration);
}

namespace {

// Index of the first key later than `time`, and the blend factor from the key before it.
template <typename Key>
bool FindSpan(const std::vector<Key>& keys, float time, size_t& next, float& factor) {
  const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const Key& key) { return t < key.time; });
  if (it == keys.begin() || it == keys.end()) return false;
  next = static_cast<size_t>(it - keys.begin());
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  factor = (time - a.time) / (b.time - a.time);
  return true;
}

}  // namespace

Vec3 SampleVector(const std::vector<VectorKey>& keys, float time) {
  if (keys.empty()) return {0, 0, 0};
  size_t next = 0;
  float factor = 0;
  if (!FindSpan(keys, time, next, factor)) {
    return time < keys.front().time ? keys.front().value : keys.back().value;
  }
  return glm::mix(keys[next - 1].value, keys[next].value, factor);
}

Quat SampleRotation(const std::vector<RotationKey>& keys, float time) {
  if (keys.empty()) return kQuatIdentity;
  size_t next = 0;
  float factor = 0;
  if (!FindSpan(keys, time, next, factor)) {
    return time < keys.front().time ? keys.front().value : keys.back().value;
  }
  return glm::normalize(glm::slerp(keys[next - 1].value, keys[next].value, factor));
}

void ApplyCurve(const BoneCurve& curve, float time, const BoneTransform& rest, BoneTransform& out) {
  switch (curve.channel) {
    case CurveChannel::Position:
      out.position = rest.position + SampleVector(curve.vectorKeys, time);
      break;
    case CurveChannel::Rotation:
      out.rotation = rest.rotation * SampleRotation(curve.rotationKeys, time);
      break;
    case CurveChannel::Scale:
      out.scale = rest.scale * SampleVector(curve.vectorKeys, time);
      break;
  }
}

}  // namespace swell
