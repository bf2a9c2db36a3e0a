#pragma once
// The colliders near one box of space, gathered by a single broadphase query so
// that many casts inside the box test only them (a runner's lane probes: a
// dozen casts side by side every frame).
//
// A gathered set is a snapshot: any change to the world (a step, a collider
// added, removed or moved) outdates it, and casts through an outdated set, or
// casts reaching outside the box, go through the whole world instead, so a
// cast never misses what the world holds.
#include <cstdint>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace swell {

class CastCandidates {
 public:
  // A gathered collider and its broadphase bounds, which let a cast pass by
  // the ones it cannot reach without looking at their shapes.
  struct Candidate {
    uint32_t slot;
    Vec3 min;
    Vec3 max;
  };

  // More colliders than this in the box and casts use the whole world.
  static constexpr int kDefaultCapacity = 64;
  explicit CastCandidates(int capacity = kDefaultCapacity) { slots_.reserve(capacity); }

 private:
  friend class PhysicsWorld;
  std::vector<Candidate> slots_;
  Vec3 min_{0, 0, 0};
  Vec3 max_{0, 0, 0};
  LayerMask mask_ = LayerMask::All();
  QueryTriggers triggers_ = QueryTriggers::Collide;
  const void* world_ = nullptr;
  uint64_t worldChanges_ = 0;
  bool complete_ = false;
};

}  // namespace swell
