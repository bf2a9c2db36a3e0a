#pragma once
// An on/off switch. A click flips it; every change of isOn, by the player or
// by code through SetIsOn, invokes onValueChanged with the new value, except
// through SetIsOnWithoutNotify. Setting the value it already has notifies
// nobody. The optional `graphic` (a check mark) is shown while on.
#include "platform/core/callback_list.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace swell {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  CallbackListT<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* value);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<Toggle>& t);

 private:
  void UpdateGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
};

}  // namespace swell
