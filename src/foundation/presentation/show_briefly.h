#pragma once
// Shows an object for a moment: `Show` activates `target` with a small pop
// and hides it again `seconds` later (real time, so a paused game still
// reads it). A second Show while it is up starts the moment again.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace swell {

template <class T>
class TypeBuilder;

class ShowBriefly : public Behaviour {
 public:
  Ref<GameObject> target;
  float seconds = 1.2f;

  void Show();

  static void Describe(TypeBuilder<ShowBriefly>& t);

 private:
  int shown_ = 0;  // counts the Shows, so only the latest one hides
};

}  // namespace swell
