#pragma once
// TrailRenderer: the ribbon behind a moving object. While emitting it keeps a
// point whenever the object has moved `minVertexDistance`; points fade out
// over `time` seconds. The renderer draws a ribbon through the points (oldest
// first) and, while emitting, on to the object's current position.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/fx/trail_history.h"

namespace swell {

template <class T>
class TypeBuilder;

class TrailRenderer : public Behaviour {
 public:
  float time = TrailConfig{}.lifetime;  // seconds a point lives
  float startWidth = TrailConfig{}.startWidth;
  float endWidth = TrailConfig{}.endWidth;
  Vec4 startColour = TrailConfig{}.startColour;
  Vec4 endColour = TrailConfig{}.endColour;
  float minVertexDistance = TrailConfig{}.minVertexDistance;
  int32_t capacity = TrailConfig{}.capacity;

  ~TrailRenderer() override;
  static void Describe(TypeBuilder<TrailRenderer>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool emitting() const { return emitting_; }
  void SetEmitting(bool value);
  // Forgets every point.
  void Clear();

  const TrailHistory& History() const { return history_; }
  // The settings the fields describe.
  TrailConfig Config() const;
  // Applies changed fields (forgetting the points when anything changed).
  void ApplyFields();
  // Engine side (EffectsSystem).
  void Simulate(float dt);

 private:
  TrailHistory history_;
  TrailConfig applied_;
  bool emitting_ = true;
  bool registered_ = false;
};

}  // namespace swell
