#pragma once
// A pool: any runner that enters it sinks, with a splash of particles where
// it went in; the splash sounds only for the player's runner.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/fx/particle_system.h"

namespace swell {

template <class T>
class TypeBuilder;

class Water : public Behaviour {
 public:
  void Play(Vec3 pos, bool playSE);
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<Water>& t);

 private:
  Ref<ParticleSystem> particle;
  Ref<AudioSource> audioSource;
};

}  // namespace swell
