#pragma once
// A pool: any runner that enters it sinks, with a splash of particles where
// it went in and foam left there on the surface (`foam`, which lasts past the
// fail panel's coming, so the view held on a fall shows where the runner
// went); the splash sounds only for the player's runner. With a `surface`
// (the water's visible top), a runner's SurfaceSplash splashes it as the
// runner goes through the surface, and the trigger then only sinks. The foam
// is centred at least `foamInset` inside the surface's edges: a runner that
// steps in at a pool's end would leave it half under the ground there.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/fx/foam_ring.h"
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
  // Where the foam of a runner going in at `pos` lies: on the surface, foamInset inside its edges.
  Vec3 FoamPoint(Vec3 pos) const;

  static void Describe(TypeBuilder<Water>& t);

 private:
  Ref<ParticleSystem> particle;
  Ref<FoamRing> foam;
  float foamInset = 0;
  Ref<AudioSource> audioSource;
  Ref<Transform> surface;
  std::vector<Ref<Player>> splashed_;
};

}  // namespace swell
