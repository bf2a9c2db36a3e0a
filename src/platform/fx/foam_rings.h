#pragma once
// Foam left on water where something went in: rings that widen on the
// surface from one point, one after another, and bubbles coming up inside
// them. The renderer draws each ring as a flat strip lying on the water and
// the bubbles as particles.
//
// Each of `rings` rings starts `ringInterval` seconds after the one before and
// lives `lifetime` seconds: its radius eases out from `startRadius` to
// `endRadius` and its width goes from `startWidth` to `endWidth`; its colour
// holds `startColour` for `fadeAfter` seconds, then moves to `endColour` by
// the end of its life. The outlines wobble by `wobble` of their radius, so
// they read as foam rather than drawn circles. `bubbles` bubbles come up one by
// one over `bubbleSeconds`, inside the first ring, each rising at
// `bubbleRise`, swelling to `bubbleSize` and fading in `bubbleLifetime`.
//
// Storage is fixed when configured: playing and updating never allocate.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/fx/particle_emitter.h"
#include "platform/fx/random.h"

namespace swell {

struct FoamRingConfig {
  int rings = 3;
  float ringInterval = 0.4f;
  float lifetime = 5;
  float fadeAfter = 3;
  float startRadius = 0.4f;
  float endRadius = 2.5f;
  float startWidth = 0.8f;
  float endWidth = 0.3f;
  Vec4 startColour{1, 1, 1, 0.95f};
  Vec4 endColour{1, 1, 1, 0};
  int segments = 40;  // outline points of a ring
  float wobble = 0.06f;
  int bubbles = 12;
  float bubbleSeconds = 3;
  float bubbleLifetime = 0.6f;
  float bubbleSize = 0.3f;
  float bubbleRise = 0.5f;
  Vec4 bubbleColour{1, 1, 1, 0.9f};

  bool operator==(const FoamRingConfig&) const = default;
};

// One ring as it is this frame: its outline is `count` points of Outline()
// from `first`, the last one the first again (a closed loop).
struct FoamRingShape {
  int first = 0;
  int count = 0;
  float width = 0;
  Vec4 colour{1, 1, 1, 1};
};

class FoamRings {
 public:
  // Most rings, outline points per ring and bubbles one foam keeps.
  static constexpr int kMaxRings = 16;
  static constexpr int kMaxSegments = 128;
  static constexpr int kMaxBubbles = 64;

  explicit FoamRings(const FoamRingConfig& config = {});

  // Replaces the settings (held to the limits above), ends the foam and reserves its storage.
  void Configure(const FoamRingConfig& config);
  const FoamRingConfig& Config() const { return config_; }

  // Starts the foam from its beginning around `centre`; `seed` shapes its wobble and bubbles.
  void Play(Vec3 centre, uint64_t seed);
  void Clear();
  bool IsPlaying() const { return playing_; }
  // Seconds since Play.
  float Age() const { return age_; }
  // Seconds from Play until the last ring and bubble are gone.
  float Duration() const;

  void Update(float dt);

  // The rings and bubbles showing after the last Update.
  std::span<const FoamRingShape> Rings() const { return shapes_; }
  std::span<const Vec3> Outline() const { return outline_; }
  std::span<const Particle> Bubbles() const { return bubbles_; }

 private:
  struct BubblePlan {
    float start = 0;  // seconds after Play
    Vec2 offset{0, 0};
  };

  void Shape();
  float RadiusAt(float ringAge) const;

  FoamRingConfig config_;
  EffectRandom random_;
  Vec3 centre_{0, 0, 0};
  float age_ = 0;
  bool playing_ = false;
  float phaseA_ = 0, phaseB_ = 0;  // of the outlines' wobble
  std::vector<BubblePlan> bubblePlans_;
  std::vector<FoamRingShape> shapes_;
  std::vector<Vec3> outline_;
  std::vector<Particle> bubbles_;
};

}  // namespace swell
