/*
 * Holds the on/off state and keeps the optional graphic's enabled flag equal to it. Clicks go
 * through SetIsOn, so they notify listeners just as code does.
 */
#include "platform/ui/toggle.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"

namespace swell {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  // The graphic is updated first, so listeners find both it and isOn_ in the new state.
  UpdateGraphic();
  onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  // No equality check: repeating a value just sets the graphic again.
  isOn_ = value;
  UpdateGraphic();
}

void Toggle::SetGraphic(Graphic* value) {
  graphic_ = value;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  UpdateGraphic();
}

void Toggle::OnValidate() {
  UpdateGraphic();
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic_)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Op("SetIsOn", &Toggle::SetIsOn)
      .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace swell
