/*
 * Runs a ParticleEmitter from a scene object's fields and pose. ApplyFields passes changed
 * settings to emitter_, Play starts it and wakes this component in the effects system, and
 * Simulate moves it on with the object's current transform. Playing and registering can happen in
 * either order: whichever comes second does the waking. registered_ records whether the system
 * holds this object.
 */
#include "platform/fx/particle_system.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/fx/effects_system.h"

namespace swell {

// Each instance takes one number from the shared source, so creating another system, or creating
// them in a different order, changes the seeds that follow.
ParticleSystem::ParticleSystem() {
  emitter_.Reseed(Random::NextUInt());
}

ParticleSystem::~ParticleSystem() {
  // The engine disables behaviours before destroying them; this only guards odd teardowns.
  if (registered_) OnDisable();
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("capacity", &ParticleSystem::capacity)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("ratePerSecond", &ParticleSystem::ratePerSecond)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("lifetimeMin", &ParticleSystem::lifetimeMin)
      .Field("lifetimeMax", &ParticleSystem::lifetimeMax)
      .Field("speedMin", &ParticleSystem::speedMin)
      .Field("speedMax", &ParticleSystem::speedMax)
      .Field("shape", &ParticleSystem::shape)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColour", &ParticleSystem::startColour)
      .Field("endColour", &ParticleSystem::endColour)
      .Field("gravityFactor", &ParticleSystem::gravityFactor)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear);
}

// playOnAwake is left out because only Awake uses it. Any other new setting must be copied here,
// or ApplyFields will not notice when it changes.
ParticleEmitterConfig ParticleSystem::Config() const {
  ParticleEmitterConfig c;
  c.capacity = capacity;
  c.burstCount = burstCount;
  c.ratePerSecond = ratePerSecond;
  c.looping = looping;
  c.duration = duration;
  c.lifetimeMin = lifetimeMin;
  c.lifetimeMax = lifetimeMax;
  c.speedMin = speedMin;
  c.speedMax = speedMax;
  c.shape = shape;
  c.coneAngle = coneAngle;
  c.shapeRadius = shapeRadius;
  c.startSize = startSize;
  c.endSize = endSize;
  c.startColour = startColour;
  c.endColour = endColour;
  c.gravityFactor = gravityFactor;
  return c;
}

void ParticleSystem::ApplyFields() {
  // Reconfiguring drops live particles and reserves storage: only when a field changed.
  const ParticleEmitterConfig config = Config();
  // Particles in flight therefore survive a repeated Play only while the fields are unchanged;
  // editing one, even a colour, drops them at the next Play.
  if (!(config == applied_)) {
    emitter_.Configure(config);
    applied_ = config;
  }
}

void ParticleSystem::Awake() {
  ApplyFields();
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) {
    system->Add(*this);
    registered_ = true;
    // Catches an emitter started before registration, for example by playOnAwake, whose Play
    // returned before reaching Wake.
    if (emitter_.IsPlaying()) system->Wake(*this);
  }
}

void ParticleSystem::OnDisable() {
  // A switched-off effect shows nothing; it does not resume mid-flight.
  emitter_.Clear();
  if (!registered_) return;
  // Reset before the lookup, so the flag is cleared even when no system is found.
  registered_ = false;
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) system->Remove(*this);
}

void ParticleSystem::Play() {
  // Comes before emitter_.Play because configuring clears the emitter and would undo the start.
  ApplyFields();
  emitter_.Play();
  // While unregistered there is nothing to wake yet; OnEnable does it later if the emitter is
  // still playing.
  if (!registered_ || !emitter_.IsPlaying()) return;
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) system->Wake(*this);
}

// Stays registered, because particles in flight still need Simulate to age and move them.
void ParticleSystem::Stop() {
  emitter_.Stop();
}

void ParticleSystem::Clear() {
  emitter_.Clear();
}

void ParticleSystem::Simulate(float dt) {
  if (!emitter_.IsPlaying()) return;
  // Reads the pose at every step, so new particles start from where the object is now.
  const Transform& t = transform();
  emitter_.Update(dt, EmitterPose{t.position(), t.rotation()});
}

}  // namespace swell
