/*
 * Turns a scene object's editable foam settings into a running FoamRings simulation and ties it to
 * the effects system. Awake and Play copy the fields into a config and pass it to foam_ when it
 * differs from the last one applied, so an edit made while foam is showing waits for the next
 * Play. Play fixes the centre and seed, and Simulate then ages the foam from there. OnEnable and
 * OnDisable share registered_, which keeps Add and Remove paired.
 */
#include "platform/fx/foam_ring.h"

#include <string>

#include "platform/core/asset_limits.h"
#include "platform/core/bit_cast.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/fx/effects_system.h"

namespace swell {

namespace {

std::string RingsProblem(const int32_t& v) {
  return asset_limits::CountProblem(v, 0, FoamRings::kMaxRings);
}
// Three points are the fewest that enclose an area. The limits match the clamps FoamRings applies
// when it is configured.
std::string SegmentsProblem(const int32_t& v) {
  return asset_limits::CountProblem(v, 3, FoamRings::kMaxSegments);
}
std::string BubblesProblem(const int32_t& v) {
  return asset_limits::CountProblem(v, 0, FoamRings::kMaxBubbles);
}
// A time of the foam's: at most a minute.
std::string SecondsProblem(const float& v) {
  return asset_limits::NumberProblem(v, 0, 60);
}
// A radius, width or size on the water.
std::string MetresProblem(const float& v) {
  return asset_limits::NumberProblem(v, 0, 100);
}
// At 0.5 the outline swings between half and one and a half times its radius, so it never shrinks
// through the centre.
std::string WobbleProblem(const float& v) {
  return asset_limits::NumberProblem(v, 0, 0.5);
}
// Negative speeds are allowed: the bubbles then sink instead of rising.
std::string SpeedProblem(const float& v) {
  return asset_limits::NumberProblem(v, -100, 100);
}
std::string LiftProblem(const float& v) {
  return asset_limits::NumberProblem(v, -10, 10);
}

// The same place gives the same foam, whatever else the run has drawn at random.
uint64_t SeedOf(Vec3 p) {
  // Takes the raw bits because converting the float's value would drop fractions and is undefined
  // for negative numbers. Positions must match exactly: even 0 and -0 have different bits. A
  // different multiplier for each axis keeps swapped coordinates from cancelling out to the same
  // seed.
  const auto bits = [](float v) { return static_cast<uint64_t>(BitCast<uint32_t>(v)); };
  return bits(p.x) * 0x9E3779B97F4A7C15ULL ^ bits(p.y) * 0xC2B2AE3D27D4EB4FULL ^
         bits(p.z) * 0x165667B19E3779F9ULL;
}

}  // namespace

// OnDisable resets registered_, so after a normal shutdown this does nothing.
FoamRing::~FoamRing() {
  // The engine disables behaviours before destroying them; this only guards odd teardowns.
  if (registered_) OnDisable();
}

// Each check looks at one value alone. Limits between fields, such as fadeAfter not exceeding
// lifetime, are enforced later by FoamRings::Configure.
void FoamRing::Describe(TypeBuilder<FoamRing>& t) {
  using Self = FoamRing;
  t.Field("rings", &Self::rings)
      .Field("ringInterval", &Self::ringInterval)
      .Field("lifetime", &Self::lifetime)
      .Field("fadeAfter", &Self::fadeAfter)
      .Field("startRadius", &Self::startRadius)
      .Field("endRadius", &Self::endRadius)
      .Field("startWidth", &Self::startWidth)
      .Field("endWidth", &Self::endWidth)
      .Field("startColour", &Self::startColour)
      .Field("endColour", &Self::endColour)
      .Field("segments", &Self::segments)
      .Field("wobble", &Self::wobble)
      .Field("bubbles", &Self::bubbles)
      .Field("bubbleSeconds", &Self::bubbleSeconds)
      .Field("bubbleLifetime", &Self::bubbleLifetime)
      .Field("bubbleSize", &Self::bubbleSize)
      .Field("bubbleRise", &Self::bubbleRise)
      .Field("bubbleColour", &Self::bubbleColour)
      .Field("lift", &Self::lift)
      .Check("rings", &Self::rings, RingsProblem)
      .Check("ringInterval", &Self::ringInterval, SecondsProblem)
      .Check("lifetime", &Self::lifetime, SecondsProblem)
      .Check("fadeAfter", &Self::fadeAfter, SecondsProblem)
      .Check("startRadius", &Self::startRadius, MetresProblem)
      .Check("endRadius", &Self::endRadius, MetresProblem)
      .Check("startWidth", &Self::startWidth, MetresProblem)
      .Check("endWidth", &Self::endWidth, MetresProblem)
      .Check("segments", &Self::segments, SegmentsProblem)
      .Check("wobble", &Self::wobble, WobbleProblem)
      .Check("bubbles", &Self::bubbles, BubblesProblem)
      .Check("bubbleSeconds", &Self::bubbleSeconds, SecondsProblem)
      .Check("bubbleLifetime", &Self::bubbleLifetime, SecondsProblem)
      .Check("bubbleSize", &Self::bubbleSize, MetresProblem)
      .Check("bubbleRise", &Self::bubbleRise, SpeedProblem)
      .Check("lift", &Self::lift, LiftProblem)
      .Op("Play", &Self::Play)
      .Op("Clear", &Self::Clear);
}

// `lift` is left out because it only moves the centre in Play, so changing it needs no
// reconfiguring. A setting not copied here would neither reach foam_ nor be noticed by
// ApplyFields.
FoamRingConfig FoamRing::Config() const {
  FoamRingConfig c;
  c.rings = rings;
  c.ringInterval = ringInterval;
  c.lifetime = lifetime;
  c.fadeAfter = fadeAfter;
  c.startRadius = startRadius;
  c.endRadius = endRadius;
  c.startWidth = startWidth;
  c.endWidth = endWidth;
  c.startColour = startColour;
  c.endColour = endColour;
  c.segments = segments;
  c.wobble = wobble;
  c.bubbles = bubbles;
  c.bubbleSeconds = bubbleSeconds;
  c.bubbleLifetime = bubbleLifetime;
  c.bubbleSize = bubbleSize;
  c.bubbleRise = bubbleRise;
  c.bubbleColour = bubbleColour;
  return c;
}

void FoamRing::ApplyFields() {
  // Reconfiguring ends the foam and reserves storage: only when a field changed.
  const FoamRingConfig config = Config();
  // Compares with the values as the fields gave them, not with foam_.Config(), which holds clamped
  // ones. With lifetime 5 and fadeAfter 6, foam_ keeps 5 and applied_ keeps 6, so the next call
  // still sees no change.
  if (!(config == applied_)) {
    foam_.Configure(config);
    applied_ = config;
  }
}

void FoamRing::Awake() {
  ApplyFields();
}

void FoamRing::OnEnable() {
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) {
    system->Add(*this);
    // Set only when a system was found, so OnDisable never removes something that was not added.
    registered_ = true;
  }
}

void FoamRing::OnDisable() {
  // Comes before the early return so that the foam also ends on an object that never registered.
  foam_.Clear();
  if (!registered_) return;
  registered_ = false;
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) system->Remove(*this);
}

void FoamRing::Play() {
  // Must come before foam_.Play, since reconfiguring ends the foam.
  ApplyFields();
  // Read once: foam already playing stays where it started when the object moves away. The seed
  // includes the lift, so another lift also gives another pattern.
  const Vec3 centre = transform().position() + Vec3(0, lift, 0);
  foam_.Play(centre, SeedOf(centre));
}

void FoamRing::Clear() {
  foam_.Clear();
}

void FoamRing::Simulate(float dt) {
  foam_.Update(dt);
}

}  // namespace swell
