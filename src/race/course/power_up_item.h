#pragma once
// A spinning power-up on the course: whichever runner touches it grows its
// head, chest or feet by EFFECT; the item shrinks away and is destroyed.
#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace swell {

template <class T>
class TypeBuilder;

class PowerUpItem : public Behaviour {
 public:
  enum class Type { Head = 0, Chest = 1, Foot = 2 };
  static constexpr float EFFECT = 0.75f;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Type type = Type::Head;

  static void Describe(TypeBuilder<PowerUpItem>& t);

 private:
  Ref<SoundClip> clip;
  Ref<SphereCollider> collider;
};

// The trace name of a pickup kind: "head", "chest", "foot".
const char* PickupKindName(PowerUpItem::Type type);

}  // namespace swell
