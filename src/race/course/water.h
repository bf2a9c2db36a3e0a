#pragma once
// A pool: any runner that enters it sinks, with a splash of particles where
// it went in; the splash sounds only for the player's runner. With a
// `surface` (the water's visible top), a runner's SurfaceSplash splashes it
// as the runner goes through the surface, and the trigger then only sinks.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/fx/particle_system.h"
#include "race/runner/player.h"

namespace swell {

template <class T>
class TypeBuilder;

class Water : public Behaviour {
 public:
  void Play(Vec3 pos, bool playSE);
  void OnTriggerEnter(Collider& other) override;

  // Whether the surface lies under this point (x and z), and its height.
  bool Covers(Vec3 point) const;
  float SurfaceY() const;
  // A splash at `pos` for `runner` (may be null), once: its trigger adds none.
  void Splash(Vec3 pos, Player* runner);

  static void Describe(TypeBuilder<Water>& t);

 private:
  Ref<ParticleSystem> particle;
  Ref<AudioSource> audioSource;
  Ref<Transform> surface;
  std::vector<Ref<Player>> splashed_;
};

}  // namespace swell
