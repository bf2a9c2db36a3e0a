/*
 * Turns values set by code and pointer positions into one stored value and mirrors it in the fill
 * rectangle's anchors. Value setters, range setters, pointer input and OnEnable all go through
 * Set, which clamps, stores, moves the fill and then notifies if asked. Pointer input first
 * becomes a position from 0 to 1 along the fill's parent, flipped for reversed directions.
 * OnValidate clamps value_ in place and calls no listener.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/transform.h"

namespace swell {

float Slider::ClampValue(float value) const {
  // std::clamp needs its lower bound first, so the limits are ordered here: minValue 10 and
  // maxValue 0 still give the range 0 to 10.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float v = std::clamp(value, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float v = ClampValue(value);
  // The fill is refreshed even for an unchanged value, as the range may have moved: 5 sits at 0.5
  // of 0 to 10 but at 0.25 of 0 to 20.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

void Slider::SetDirection(Direction value) {
  direction_ = value;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* value) {
  fillRect_ = value;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (minValue_ == maxValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect_.Get();
  if (fill == nullptr) return;
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  const int i = axis();
  // Reversed fills grow from the far end: 0.3 spans anchors 0.7 to 1.
  if (reversed()) {
    anchorMin[i] = 1 - normalizedValue();
  } else {
    anchorMax[i] = normalizedValue();
  }
  fill->SetAnchorMin(anchorMin);
  fill->SetAnchorMax(anchorMax);
}

void Slider::SetFromPointer(Vec2 screen) {
  RectTransform* fill = fillRect_.Get();
  // Measured on the parent, since the fill itself shrinks and grows with the value.
  RectTransform* area =
      fill != nullptr ? fill->parentRectTransform() : GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Rect r = area->rect();
  const int i = axis();
  if (r.size()[i] <= 0) return;
  float t = (area->WorldToLocal(screen)[i] - r.min()[i]) / r.size()[i];
  t = std::clamp(t, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}
// The press has already set the value, so starting a drag adds nothing.
void Slider::OnBeginDrag(PointerEventData&) {}
void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}
void Slider::OnEndDrag(PointerEventData&) {}

void Slider::OnEnable() {
  Set(value_, false);
}

void Slider::OnValidate() {
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue)
      .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace swell
