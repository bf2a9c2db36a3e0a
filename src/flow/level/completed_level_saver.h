#pragma once
// On a scene object the scene switches on when a level is won: stores the
// next level, capped at the number of layouts of the last level loader.
// `savedWithLevel` names what the level earned (its coins, its bonus): those
// calls store it in the same transaction, so a stop at any frame keeps the
// whole won level or none of it.
#include "foundation/save/save_id.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class CompletedLevelSaver : public Behaviour {
 public:
  CallbackList savedWithLevel;

  void Start() override;

  static void Describe(TypeBuilder<CompletedLevelSaver>& t);

 private:
  SaveID id = SaveID::Level;
};

}  // namespace swell
