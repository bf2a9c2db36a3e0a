#pragma once
// A spinning power-up on the course: whichever runner touches it grows its
// head, chest or feet by EFFECT; the item shrinks away and is destroyed.
#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "race/runner/body_part.h"

namespace swell {

template <class T>
class TypeBuilder;

class PowerUpItem : public Behaviour {
 public:
  using Type = BodyPart;
  static constexpr float EFFECT = 0.75f;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  Type type = Type::Head;

  static void Describe(TypeBuilder<PowerUpItem>& t);

 private:
  Ref<SoundClip> clip;
  Ref<SphereCollider> collider;
};

// The trace name of a grown part: its member's name in lower case ("head", "chest", "foot").
std::string PickupKindName(BodyPart part);

}  // namespace swell
