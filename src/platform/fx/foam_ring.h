#pragma once
// FoamRing: foam on water on a scene object (FoamRings): Play() starts it
// around the object's world position, `lift` above it so the water's own
// surface does not hide it, and the effects system ages it each drawn frame.
// The renderer draws Rings() through Outline() flat on the water and
// Bubbles() as particles. Its shapes come from its own seed, taken from where
// it plays, so it draws nothing from the game's random source.
#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/fx/foam_rings.h"

namespace swell {

template <class T>
class TypeBuilder;

class FoamRing : public Behaviour {
 public:
  int32_t rings = FoamRingConfig{}.rings;
  float ringInterval = FoamRingConfig{}.ringInterval;
  float lifetime = FoamRingConfig{}.lifetime;
  float fadeAfter = FoamRingConfig{}.fadeAfter;
  float startRadius = FoamRingConfig{}.startRadius;
  float endRadius = FoamRingConfig{}.endRadius;
  float startWidth = FoamRingConfig{}.startWidth;
  float endWidth = FoamRingConfig{}.endWidth;
  Vec4 startColour = FoamRingConfig{}.startColour;
  Vec4 endColour = FoamRingConfig{}.endColour;
  int32_t segments = FoamRingConfig{}.segments;
  float wobble = FoamRingConfig{}.wobble;
  int32_t bubbles = FoamRingConfig{}.bubbles;
  float bubbleSeconds = FoamRingConfig{}.bubbleSeconds;
  float bubbleLifetime = FoamRingConfig{}.bubbleLifetime;
  float bubbleSize = FoamRingConfig{}.bubbleSize;
  float bubbleRise = FoamRingConfig{}.bubbleRise;
  Vec4 bubbleColour = FoamRingConfig{}.bubbleColour;
  float lift = 0.03f;

  ~FoamRing() override;
  static void Describe(TypeBuilder<FoamRing>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts the foam from its beginning (with the fields' current values).
  void Play();
  void Clear();
  bool isPlaying() const { return foam_.IsPlaying(); }
  // Seconds since Play.
  float age() const { return foam_.Age(); }
  // Seconds from Play until the foam is gone.
  float duration() const { return foam_.Duration(); }

  std::span<const FoamRingShape> Rings() const { return foam_.Rings(); }
  std::span<const Vec3> Outline() const { return foam_.Outline(); }
  std::span<const Particle> Bubbles() const { return foam_.Bubbles(); }

  // The settings the fields describe.
  FoamRingConfig Config() const;
  // Engine side (EffectsSystem).
  void Simulate(float dt);

 private:
  void ApplyFields();

  FoamRings foam_;
  FoamRingConfig applied_;
  bool registered_ = false;
};

}  // namespace swell
