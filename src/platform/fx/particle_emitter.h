#pragma once
// CPU simulation of one particle effect (coin sparkle, hit puff, size-up burst,
// water splash). Particles live in world space: once emitted they no longer
// follow the emitter. The renderer reads Particles() and draws each as a
// camera-facing quad of the given size and colour.
//
// Emission: each cycle of `duration` seconds starts with `burstCount`
// particles and adds `ratePerSecond` more spread over the cycle. A looping
// emitter repeats the cycle until stopped; a one-shot emitter stops emitting
// after one. Storage is fixed at `capacity` when configured: when it is full,
// new particles are skipped rather than growing the buffer.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/fx/random.h"

namespace swell {

enum class EmitShape {
  Sphere,  // directions uniform over the sphere
  Cone,    // directions within `coneAngle` degrees of the emitter's local +y
};

struct ParticleEmitterConfig {
  int capacity = 64;
  int burstCount = 16;
  float ratePerSecond = 0;
  bool looping = false;
  float duration = 1;  // seconds per emission cycle
  float lifetimeMin = 0.5f;
  float lifetimeMax = 0.8f;
  float speedMin = 2;
  float speedMax = 4;
  EmitShape shape = EmitShape::Cone;
  float coneAngle = 30;      // degrees from the axis
  float shapeRadius = 0.1f;  // particles start within this distance of the emitter
  float startSize = 0.2f;
  float endSize = 0.05f;
  Vec4 startColour{1, 1, 1, 1};
  Vec4 endColour{1, 1, 1, 0};
  float gravityFactor = 1;  // multiples of standard gravity pulling along -y

  bool operator==(const ParticleEmitterConfig&) const = default;
};

struct EmitterPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 0;
  Vec4 colour{1, 1, 1, 1};
};

class ParticleEmitter {
 public:
  static constexpr float kGravity = 9.81f;

  explicit ParticleEmitter(const ParticleEmitterConfig& config = {}, uint64_t seed = 0);

  // Replaces the settings, clears live particles and reserves the new capacity.
  void Configure(const ParticleEmitterConfig& config);
  const ParticleEmitterConfig& Config() const { return config_; }
  void Reseed(uint64_t seed) { random_.Seed(seed); }

  // Starts emission from the beginning of a cycle; particles already flying keep flying.
  void Play();
  // Ends emission; particles already flying live out their lifetimes.
  void Stop();
  // Removes every particle and ends emission.
  void Clear();
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }

  void Update(float dt, const EmitterPose& emitterWorldPose);

  std::span<const Particle> Particles() const { return particles_; }

 private:
  void Emit(int count, const EmitterPose& pose);
  Vec3 RandomDirection();

  ParticleEmitterConfig config_;
  EffectRandom random_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool burstPending_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
};

}  // namespace swell
