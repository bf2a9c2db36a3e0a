/*
 * Describes the interactable flag and its setter to the type builder under the names given here.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"

namespace swell {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable_)
      .Op("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace swell
