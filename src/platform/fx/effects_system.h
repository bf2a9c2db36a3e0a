#pragma once
// Updates every enabled particle system and trail once per frame, in the
// animation step after the animators (when installed after them), so effects
// attached to bones follow the posed skeleton. Order: by enabling.
#include <vector>

#include "platform/core/engine.h"

namespace swell {

class ParticleSystem;
class TrailRenderer;

class EffectsSystem : public EngineSystem {
 public:
  // The current engine's effects system, or null when it was not installed.
  static EffectsSystem* Find();

  void OnPhase(FramePhase phase) override;

  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);
  void Add(TrailRenderer& trail);
  void Remove(TrailRenderer& trail);

  const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
  const std::vector<TrailRenderer*>& Trails() const { return trails_; }

 private:
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
};

}  // namespace swell
