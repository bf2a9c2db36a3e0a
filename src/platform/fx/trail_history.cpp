/*
 * Keeps timed points in a ring, where first_ is the slot of the oldest and count_ the number in
 * use. Update moves the clock, drops expired points and only then adds a new one, so a trail that
 * has run empty restarts at the current position.
 */
#include "platform/fx/trail_history.h"

#include <algorithm>

namespace swell {

TrailHistory::TrailHistory(const TrailConfig& config) {
  Configure(config);
}

void TrailHistory::Configure(const TrailConfig& config) {
  config_ = config;
  // At least one slot, since ring indices are taken modulo the capacity.
  config_.capacity = std::max(config_.capacity, 1);
  config_.lifetime = std::max(config_.lifetime, 0.0f);
  config_.minVertexDistance = std::max(config_.minVertexDistance, 0.0f);
  ring_.assign(static_cast<size_t>(config_.capacity), TrailPoint{});
  Clear();
}

void TrailHistory::Clear() {
  first_ = 0;
  count_ = 0;
}

const TrailPoint& TrailHistory::Point(int index) const {
  // With capacity 4 and first_ at 3, index 2 is slot 1. The caller keeps index below PointCount().
  return ring_[static_cast<size_t>((first_ + index) % config_.capacity)];
}

float TrailHistory::AgeFraction(int index) const {
  if (!(config_.lifetime > 0)) return 1;
  return Clamp(Age(index) / config_.lifetime, 0, 1);
}

float TrailHistory::WidthAt(float ageFraction) const {
  return Lerp(config_.startWidth, config_.endWidth, ageFraction);
}

Vec4 TrailHistory::ColourAt(float ageFraction) const {
  return glm::mix(config_.startColour, config_.endColour, Clamp(ageFraction, 0, 1));
}

void TrailHistory::Push(Vec3 position) {
  if (count_ == config_.capacity) {
    first_ = (first_ + 1) % config_.capacity;
    --count_;
  }
  ring_[static_cast<size_t>((first_ + count_) % config_.capacity)] = {position, time_};
  ++count_;
}

void TrailHistory::Update(float dt, Vec3 worldPosition) {
  if (dt > 0) time_ += dt;
  // Keep the clock small so ages stay precise over a long session.
  constexpr float kRebase = 64;
  if (time_ >= kRebase) {
    time_ -= kRebase;
    // Shifting the clock and the birth times together leaves ages unchanged: 64.5 and 64.25 become
    // 0.5 and 0.25.
    for (TrailPoint& point : ring_) point.birthTime -= kRebase;
  }
  // Points are stored in order of birth, so the first one young enough ends the search.
  while (count_ > 0 && Age(0) >= config_.lifetime) {
    first_ = (first_ + 1) % config_.capacity;
    --count_;
  }
  if (!emitting_) return;
  if (count_ == 0) {
    Push(worldPosition);
    return;
  }
  const Vec3 last = Point(count_ - 1).position;
  if (glm::length(worldPosition - last) >= config_.minVertexDistance) Push(worldPosition);
}

}  // namespace swell
