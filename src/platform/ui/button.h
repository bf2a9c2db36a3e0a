#pragma once
// A pressable control: a press and release over it invokes onClick.
#include "platform/core/callback_list.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace swell {

class Button : public Selectable, public PointerClickHandler {
 public:
  CallbackList onClick;

  void OnPointerClick(PointerEventData& eventData) override;

  static void Describe(TypeBuilder<Button>& t);
};

}  // namespace swell
