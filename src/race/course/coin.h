#pragma once
// A spinning coin on the course. Any runner takes it (the runner's coin
// particle plays and the coin shoots up and vanishes); only the player's
// runner earns its one unit of money, hears it and feels it.
#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace swell {

template <class T>
class TypeBuilder;

class Coin : public Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<Coin>& t);

 private:
  Ref<SphereCollider> collider;
  Ref<SoundClip> clip;
};

}  // namespace swell
