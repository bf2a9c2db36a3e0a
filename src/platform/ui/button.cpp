/*
 * Invokes onClick for a pointer click if the button is interactable at that moment; otherwise the
 * click is ignored.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"

namespace swell {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick);
}

}  // namespace swell
