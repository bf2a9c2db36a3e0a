/*
 * Samples keyframed curves and lays the result over a bone's rest transform. ApplyCurve picks the
 * sampler by channel; the sampler finds the keys around the time through FindSpan and NextKey,
 * then interpolates between them. Rotations can take a shortcut through spans prepared beforehand,
 * and fall back to a direct slerp when no matching span is given. The overloads without a cursor
 * start from a fresh one, so they differ from the others in search cost and not in result.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/same_bits.h"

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
  // Written as a negation so that a NaN duration also ends here, along with zero and negative
  // ones.
  if (!(duration > 0)) return 0;
  if (loop) {
    float wrapped = std::fmod(t, duration);
    // fmod keeps the sign of t: with duration 2, t = -0.5 gives -0.5 and becomes 1.5.
    if (wrapped < 0) wrapped += duration;
    return wrapped;
  }
  return std::clamp(t, 0.0f, duration);
}

namespace {

// Index of the first key later than `time` (what std::upper_bound finds),
// trying the cursor's span and the one after it before searching.
template <typename Key>
size_t NextKey(const std::vector<Key>& keys, float time, KeyCursor& cursor) {
  const size_t count = keys.size();
  const auto holds = [&keys, count, time](size_t next) {
    // The ends count as open: with keys at 0, 1 and 2, time 1 gives next 2, and time 5 gives 3,
    // the key count.
    return (next == 0 || keys[next - 1].time <= time) && (next == count || time < keys[next].time);
  };
  size_t next = cursor.next;
  // A cursor left from another time or a longer list is checked before use, so a stale one costs a
  // search and not a wrong index.
  if (next > count || !holds(next)) {
    if (next < count && holds(next + 1)) {
      ++next;
    } else {
      next = static_cast<size_t>(
          std::upper_bound(keys.begin(), keys.end(), time,
                           [](float t, const Key& key) { return t < key.time; }) -
          keys.begin());
    }
  }
  cursor.next = next;
  return next;
}

// Index of the first key later than `time`, and the blend factor from the key before it.
template <typename Key>
bool FindSpan(const std::vector<Key>& keys, float time, size_t& next, float& factor,
              KeyCursor& cursor) {
  next = NextKey(keys, time, cursor);
  // Before the first key, or from the last one on, there is no pair to blend and factor is left
  // unset; the callers then take an end value.
  if (next == 0 || next == keys.size()) return false;
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  // Strictly increasing key times keep the divisor above zero; keys at 1 and 3 with time 1.5 give
  // 0.25.
  factor = (time - a.time) / (b.time - a.time);
  return true;
}

}  // namespace

Vec3 SampleVector(const std::vector<VectorKey>& keys, float time) {
  KeyCursor cursor;
  return SampleVector(keys, time, cursor);
}

Vec3 SampleVector(const std::vector<VectorKey>& keys, float time, KeyCursor& cursor) {
  if (keys.empty()) return {0, 0, 0};
  size_t next = 0;
  float factor = 0;
  if (!FindSpan(keys, time, next, factor, cursor)) {
    return time < keys.front().time ? keys.front().value : keys.back().value;
  }
  return glm::mix(keys[next - 1].value, keys[next].value, factor);
}

Quat SampleRotation(const std::vector<RotationKey>& keys, float time) {
  static const std::vector<RotationSpan> kNoSpans;
  KeyCursor cursor;
  return SampleRotation(keys, kNoSpans, time, cursor);
}

namespace {

// glm::slerp's own steps, with the parts that depend only on the two keys
// taken from the span: the same operations on the same values, so the same bits.
Quat SlerpSpan(const Quat& x, const RotationSpan& span, float a) {
  if (span.linear) {
    const Quat& z = span.farEnd;
    return Quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a),
                glm::mix(x.z, z.z, a));
  }
  return (std::sin((1.0f - a) * span.angle) * x + std::sin(a * span.angle) * span.farEnd) /
         span.sinAngle;
}

}  // namespace

std::vector<RotationSpan> PrepareRotationSpans(const std::vector<RotationKey>& keys) {
  std::vector<RotationSpan> spans;
  for (size_t i = 1; i < keys.size(); ++i) {
    RotationSpan& span = spans.emplace_back();
    span.from = keys[i - 1].value;
    span.to = keys[i].value;
    span.farEnd = span.to;
    float cosTheta = glm::dot(span.from, span.to);
    // A quaternion and its negation are the same rotation, so flipping the far end when the dot
    // product is negative takes the shorter arc.
    if (cosTheta < 0) {
      span.farEnd = -span.to;
      cosTheta = -cosTheta;
    }
    // For nearly equal keys the sine approaches zero and could not serve as SlerpSpan's divisor.
    span.linear = cosTheta > 1 - std::numeric_limits<float>::epsilon();
    if (!span.linear) {
      span.angle = std::acos(cosTheta);
      span.sinAngle = std::sin(span.angle);
    }
  }
  return spans;
}

void AnimationClip::PrepareRotationSpans() {
  rotationSpans.clear();
  rotationSpans.reserve(curves.size());
  for (const BoneCurve& curve : curves) {
    // Curves without rotation keys still get an empty entry, so an index into curves fits
    // rotationSpans too.
    rotationSpans.push_back(swell::PrepareRotationSpans(curve.rotationKeys));
  }
}

Quat SampleRotation(const std::vector<RotationKey>& keys, const std::vector<RotationSpan>& spans,
                    float time) {
  KeyCursor cursor;
  return SampleRotation(keys, spans, time, cursor);
}

Quat SampleRotation(const std::vector<RotationKey>& keys, const std::vector<RotationSpan>& spans,
                    float time, KeyCursor& cursor) {
  if (keys.empty()) return kQuatIdentity;
  size_t next = 0;
  float factor = 0;
  if (!FindSpan(keys, time, next, factor, cursor)) {
    return time < keys.front().time ? keys.front().value : keys.back().value;
  }
  const Quat& from = keys[next - 1].value;
  const Quat& to = keys[next].value;
  // An empty span list fails this test whenever there are two or more keys, and shorter key lists
  // have already returned above.
  if (spans.size() + 1 == keys.size()) {
    const RotationSpan& span = spans[next - 1];
    if (SameBits(span.from, from) && SameBits(span.to, to)) {
      if (!span.hasLast || !SameBits(span.lastFactor, factor)) {
        span.lastValue = glm::normalize(SlerpSpan(from, span, factor));
        span.lastFactor = factor;
        span.hasLast = true;
      }
      return span.lastValue;
    }
  }
  return glm::normalize(glm::slerp(from, to, factor));
}

void ApplyCurve(const BoneCurve& curve, float time, const BoneTransform& rest, BoneTransform& out) {
  ApplyCurve(curve, {}, time, rest, out);
}

void ApplyCurve(const BoneCurve& curve, const std::vector<RotationSpan>& spans, float time,
                const BoneTransform& rest, BoneTransform& out) {
  KeyCursor cursor;
  ApplyCurve(curve, spans, time, rest, out, cursor);
}

void ApplyCurve(const BoneCurve& curve, const std::vector<RotationSpan>& spans, float time,
                const BoneTransform& rest, BoneTransform& out, KeyCursor& cursor) {
  // Writes only the curve's own channel, so several curves can build up one bone in out.
  switch (curve.channel) {
    case CurveChannel::Position:
      out.position = rest.position + SampleVector(curve.vectorKeys, time, cursor);
      break;
    case CurveChannel::Rotation:
      // Quaternion products depend on order: with rest on the left, the sampled rotation acts in
      // the bone's rest frame.
      out.rotation = rest.rotation * SampleRotation(curve.rotationKeys, spans, time, cursor);
      break;
    case CurveChannel::Scale:
      out.scale = rest.scale * SampleVector(curve.vectorKeys, time, cursor);
      break;
  }
}

}  // namespace swell
