#pragma once
// Updates every enabled particle system that plays, every enabled trail and
// every enabled foam ring, once per frame, in the animation step after the
// animators (when installed after them), so effects attached to bones follow
// the posed skeleton. Order: trails and foam rings by enabling, particle
// systems by when they started playing.
#include <vector>

#include "platform/core/engine.h"

namespace swell {

class FoamRing;
class ParticleSystem;
class TrailRenderer;

class EffectsSystem : public EngineSystem {
 public:
  void OnPhase(FramePhase phase) override;

  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);
  // A registered system that started playing: simulated each frame until it
  // has finished. Idle systems (most of a race's, most of the time) cost nothing.
  void Wake(ParticleSystem& particles);
  void Add(TrailRenderer& trail);
  void Remove(TrailRenderer& trail);
  void Add(FoamRing& foam);
  void Remove(FoamRing& foam);

  const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
  const std::vector<TrailRenderer*>& Trails() const { return trails_; }
  const std::vector<FoamRing*>& Foams() const { return foams_; }

 private:
  std::vector<ParticleSystem*> particles_;
  std::vector<ParticleSystem*> playing_;  // in the order they started
  std::vector<TrailRenderer*> trails_;
  std::vector<FoamRing*> foams_;
};

}  // namespace swell
