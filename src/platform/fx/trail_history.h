#pragma once
// The recent path of a moving object, for the renderer to draw as a ribbon that
// narrows and fades with age (a runner's trail).
//
// While emitting, a point is kept whenever the object has moved at least
// `minVertexDistance` from the last kept point; points older than `lifetime`
// drop off the tail. While not emitting nothing new is kept and the existing
// points fade out by age. Points live in a fixed ring buffer; when it is full
// the oldest point makes room.
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace swell {

struct TrailConfig {
  int capacity = 64;
  float lifetime = 0.5f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.4f;  // at the newest point
  float endWidth = 0;       // at a point about to expire
  Vec4 startColour{1, 1, 1, 1};
  Vec4 endColour{1, 1, 1, 0};

  bool operator==(const TrailConfig&) const = default;
};

struct TrailPoint {
  Vec3 position{0, 0, 0};
  float birthTime = 0;
};

class TrailHistory {
 public:
  explicit TrailHistory(const TrailConfig& config = {});

  // Replaces the settings and forgets every point.
  void Configure(const TrailConfig& config);
  const TrailConfig& Config() const { return config_; }

  void SetEmitting(bool emitting) { emitting_ = emitting; }
  bool Emitting() const { return emitting_; }
  void Clear();

  void Update(float dt, Vec3 worldPosition);

  // Kept points, oldest first.
  int PointCount() const { return count_; }
  const TrailPoint& Point(int index) const;
  float Age(int index) const { return time_ - Point(index).birthTime; }
  // Age over lifetime, 0 for a new point and 1 for one about to expire.
  float AgeFraction(int index) const;
  float WidthAt(float ageFraction) const;
  Vec4 ColourAt(float ageFraction) const;

 private:
  void Push(Vec3 position);

  TrailConfig config_;
  std::vector<TrailPoint> ring_;
  int first_ = 0;
  int count_ = 0;
  float time_ = 0;
  bool emitting_ = false;
};

}  // namespace swell
