#pragma once
// The goal across one course copy. All goals of a level share `goaled`: the
// first runner through any goal wins and every later one loses.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/world_value.h"
#include "platform/physics/collider.h"

namespace swell {

template <class T>
class TypeBuilder;

class Goal : public Behaviour {
 public:
  // True once any runner has passed any goal in this level; one per world
  // (a new engine starts with no winner), read and set like a static.
  static constexpr WorldValue<struct GoalReached, bool> goaled{};

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<Goal>& t);

 private:
  Ref<Collider> collider;
  Ref<SoundClip> crapClip;
};

}  // namespace swell
