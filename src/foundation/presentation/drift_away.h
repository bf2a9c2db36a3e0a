#pragma once
// Drifts its object away and fades its graphic out once, `delay` seconds
// after it starts (real time): moved by `offset` in its parent's units over
// `duration` seconds, its colour's alpha going to 0 over the same time.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace swell {

template <class T>
class TypeBuilder;

class DriftAway : public Behaviour {
 public:
  Vec3 offset{0, 120, 0};
  float delay = 0.8f;
  float duration = 1.0f;

  void Start() override;

  static void Describe(TypeBuilder<DriftAway>& t);
};

}  // namespace swell
