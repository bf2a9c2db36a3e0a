#pragma once
// A trigger volume that knocks a running runner down with `force` (the runner
// decides whether the hit knocks it, is absorbed by a grown head or ignored
// while invincible). The hit's callbacks, particle, sound and pulse follow
// every contact with a running runner either way.
#include "platform/audio/sound_clip.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace swell {

template <class T>
class TypeBuilder;

class Obstacle : public Behaviour {
 public:
  static constexpr float HIT_VOLUME = 0.25f;

  bool once = false;
  float force = 1;
  CallbackList HitEvent;

  void OnTriggerEnter(Collider& other) override;

  Collider* GetCollider() const { return collider.Get(); }
  static void Describe(TypeBuilder<Obstacle>& t);

 private:
  Ref<Collider> collider;
  Ref<SoundClip> clip;
};

}  // namespace swell
