/*
 * Ages, moves and emits particles, all inside Update. Play only arms the emitter: the first burst
 * waits for the next Update, which brings the pose to emit from. Configure clamps the settings and
 * leaves the emitter stopped, so Play has to follow it. Live particles sit packed in a vector that
 * stays within the clamped capacity, and removing one changes their order.
 */
#include "platform/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace swell {

namespace {

// Each minimum is settled before its maximum, so an inverted range collapses onto the minimum:
// lifetimes of 1 and 0.5 become 1 and 1.
ParticleEmitterConfig Sanitised(ParticleEmitterConfig config) {
  config.capacity = std::max(config.capacity, 0);
  config.burstCount = std::max(config.burstCount, 0);
  config.ratePerSecond = std::max(config.ratePerSecond, 0.0f);
  config.duration = std::max(config.duration, 0.0f);
  config.lifetimeMin = std::max(config.lifetimeMin, 0.0f);
  config.lifetimeMax = std::max(config.lifetimeMax, config.lifetimeMin);
  config.speedMax = std::max(config.speedMax, config.speedMin);
  config.coneAngle = Clamp(config.coneAngle, 0, 180);
  config.shapeRadius = std::max(config.shapeRadius, 0.0f);
  return config;
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleEmitterConfig& config, uint64_t seed)
    : random_(seed) {
  Configure(config);
}

void ParticleEmitter::Configure(const ParticleEmitterConfig& config) {
  config_ = Sanitised(config);
  particles_.clear();
  particles_.shrink_to_fit();
  particles_.reserve(static_cast<size_t>(config_.capacity));
  emitting_ = false;
  burstPending_ = false;
}

void ParticleEmitter::Play() {
  emitting_ = true;
  burstPending_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
}

void ParticleEmitter::Stop() {
  emitting_ = false;
  burstPending_ = false;
}

void ParticleEmitter::Clear() {
  Stop();
  particles_.clear();
}

void ParticleEmitter::Update(float dt, const EmitterPose& emitterWorldPose) {
  if (!IsPlaying() || !(dt >= 0)) return;

  const Vec3 gravity{0, -kGravity * config_.gravityFactor, 0};
  // Live particles advance before new ones are emitted, so a new particle is first seen at age 0.
  // An expired one is overwritten by the last, and i stays put so that the moved particle gets its
  // turn.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // The lifetime is above zero here: a particle with none was removed by the age check.
    const float t = p.age / p.lifetime;
    p.size = config_.startSize + (config_.endSize - config_.startSize) * t;
    p.colour = glm::mix(config_.startColour, config_.endColour, t);
    ++i;
  }

  if (!emitting_) return;
  if (burstPending_) {
    Emit(config_.burstCount, emitterWorldPose);
    burstPending_ = false;
  }
  // Without a cycle length there is only the burst, even when looping.
  if (!(config_.duration > 0)) {
    emitting_ = false;
    return;
  }
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    const float step = std::min(remaining, config_.duration - cycleTime_);
    // The fraction of a particle left over carries to the next step: at 10 per second and steps of
    // 0.25, 2.5 emits 2, then 0.5 + 2.5 emits 3.
    rateCarry_ += step * config_.ratePerSecond;
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    Emit(static_cast<int>(whole), emitterWorldPose);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ >= config_.duration) {
      if (config_.looping) {
        cycleTime_ = 0;
        Emit(config_.burstCount, emitterWorldPose);
      } else {
        emitting_ = false;
      }
    }
  }
}

Vec3 ParticleEmitter::RandomDirection() {
  const float cosLimit =
      config_.shape == EmitShape::Sphere ? -1.0f : std::cos(config_.coneAngle * kDeg2Rad);
  // A uniform cosine spreads directions evenly by area instead of crowding them at the axis; a 30
  // degree cone gives cosines from about 0.866 to 1.
  const float cosTheta = 1 - random_.Unit() * (1 - cosLimit);
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = random_.Unit() * 2 * kPi;
  return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

void ParticleEmitter::Emit(int count, const EmitterPose& pose) {
  const int room = config_.capacity - static_cast<int>(particles_.size());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    const Vec3 direction = RandomDirection();
    const float startDistance = config_.shapeRadius * random_.Unit();
    Particle& p = particles_.emplace_back();
    p.position = pose.position + pose.rotation * (direction * startDistance);
    p.velocity = pose.rotation * direction * random_.Range(config_.speedMin, config_.speedMax);
    p.lifetime = random_.Range(config_.lifetimeMin, config_.lifetimeMax);
    p.age = 0;
    p.size = config_.startSize;
    p.colour = config_.startColour;
  }
}

}  // namespace swell
