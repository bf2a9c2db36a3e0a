#pragma once
// ParticleSystem: a particle effect on a scene object. The editor fields are
// the emitter settings; each frame the effects system updates the emitter
// from the object's current world pose, so an effect re-parented to a bone
// emits from that bone. The renderer draws Particles().
#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/fx/particle_emitter.h"

namespace swell {

template <class T>
class TypeBuilder;

class ParticleSystem : public Behaviour {
 public:
  int32_t capacity = ParticleEmitterConfig{}.capacity;
  int32_t burstCount = ParticleEmitterConfig{}.burstCount;
  float ratePerSecond = ParticleEmitterConfig{}.ratePerSecond;
  bool looping = ParticleEmitterConfig{}.looping;
  float duration = ParticleEmitterConfig{}.duration;
  float lifetimeMin = ParticleEmitterConfig{}.lifetimeMin;
  float lifetimeMax = ParticleEmitterConfig{}.lifetimeMax;
  float speedMin = ParticleEmitterConfig{}.speedMin;
  float speedMax = ParticleEmitterConfig{}.speedMax;
  EmitShape shape = ParticleEmitterConfig{}.shape;
  float coneAngle = ParticleEmitterConfig{}.coneAngle;
  float shapeRadius = ParticleEmitterConfig{}.shapeRadius;
  float startSize = ParticleEmitterConfig{}.startSize;
  float endSize = ParticleEmitterConfig{}.endSize;
  Vec4 startColour = ParticleEmitterConfig{}.startColour;
  Vec4 endColour = ParticleEmitterConfig{}.endColour;
  float gravityFactor = ParticleEmitterConfig{}.gravityFactor;
  bool playOnAwake = false;

  // Seeds the effect from the game's random source, so runs repeat exactly.
  ParticleSystem();
  ~ParticleSystem() override;
  static void Describe(TypeBuilder<ParticleSystem>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Restarts emission (with the fields' current values); particles in flight keep flying.
  void Play();
  // Ends emission; particles in flight live out their lifetimes.
  void Stop();
  // Removes every particle and ends emission.
  void Clear();
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitter_.IsPlaying(); }
  bool isEmitting() const { return emitter_.IsEmitting(); }

  // World-space particles; their order is not stable from frame to frame.
  std::span<const Particle> Particles() const { return emitter_.Particles(); }

  // The emitter settings the fields describe.
  ParticleEmitterConfig Config() const;
  // Engine side (EffectsSystem).
  void Simulate(float dt);

 private:
  void ApplyFields();

  friend class EffectsSystem;
  ParticleEmitter emitter_;
  ParticleEmitterConfig applied_;
  bool registered_ = false;
  bool awake_ = false;  // on the effects system's list of playing systems
};

}  // namespace swell
