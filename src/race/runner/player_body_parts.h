#pragma once
// A marker on a bone of a skin body: once the body lives under a runner, the
// marker hands that runner a reference to its bone (so the runner can scale it).
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class PlayerBodyParts : public Behaviour {
 public:
  enum class PartsType { Chest = 0, Hip = 1, Head = 2, FootL = 3, FootR = 4, Stomach = 5 };

  PartsType type = PartsType::Chest;

  void Start() override { SearchPlayer(&transform()); }

  static void Describe(TypeBuilder<PlayerBodyParts>& t);

 private:
  void SearchPlayer(Transform* t);
};

}  // namespace swell
