#pragma once
// Base of the controls the player presses: whether they respond.
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class Selectable : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Responds to the pointer: interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  static void Describe(TypeBuilder<Selectable>& t);

 protected:
  bool interactable_ = true;
};

}  // namespace swell
