#pragma once
// On a scene object the scene switches on when a level is won: stores the
// next level, capped at the number of layouts of the last level loader.
#include "foundation/save/save_id.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class CompletedLevelSaver : public Behaviour {
 public:
  void Start() override;

  static void Describe(TypeBuilder<CompletedLevelSaver>& t);

 private:
  SaveID id = SaveID::Level;
};

}  // namespace swell
