#pragma once
// A value between minValue and maxValue, shown by the fill rectangle: its
// anchors span the normalised value along the slider's direction. The value
// is always clamped to the range (and rounded with wholeNumbers); a change
// invokes onValueChanged, except through SetValueWithoutNotify. When
// interactable, pressing or dragging on the slider sets the value from the
// pointer's place along the fill rectangle's parent.
#include "platform/core/callback_list.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace swell {

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  CallbackListT<float> onValueChanged;

  float minValue() const { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction value);
  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* value);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  bool UsesDragThreshold() const override { return false; }

  void OnEnable() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<Slider>& t);

 private:
  float ClampValue(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);
  int axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
};

}  // namespace swell
