#pragma once
// A scroll view: dragging moves its content inside the viewport, and after a
// drag the content keeps moving (inertia) and springs back inside the view
// (Elastic) or stops at its edges (Clamped).
//
// Positions are the content's anchored position in UI units. The content is
// expected to be a child of the viewport (the scroll view's own rectangle when
// no viewport is set). Each frame (LateUpdate, in unscaled time) the view
// moves the content by its velocity or spring, estimates the drag velocity,
// and when the content moved for any reason (a drag, a tween, code) invokes
// onValueChanged with normalizedPosition.
//
// Derived views extend the drag handlers and call the base versions.
#include <functional>
#include <vector>

#include "platform/core/callback_list.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace swell {

class ScrollRect : public Behaviour, public DragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  CallbackListT<Vec2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* value) { content_ = value; }
  RectTransform* viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* value) { viewport_ = value; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType value) { movementType_ = value; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float value) { elasticity_ = value; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float value) { decelerationRate_ = value; }

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 value) { velocity_ = value; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool dragging() const { return dragging_; }

  // 0 = content's left (bottom) edge at the view's, 1 = right (top) edge at the view's.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  // One step of inertia and elasticity; LateUpdate calls it with the unscaled delta.
  void UpdateScroll(float unscaledDelta);
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<ScrollRect>& t);

 protected:
  RectTransform* viewRect() const;
  void SetContentAnchoredPosition(Vec2 position);

 private:
  struct Bounds {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  void ComputeBounds(Bounds& view, Bounds& content) const;
  void UpdateBounds() { ComputeBounds(viewBounds_, contentBounds_); }
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalizedAxis(float value, int axis);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vec2 velocity_{0, 0};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{0, 0};
  Vec2 contentStartPosition_{0, 0};
  Bounds viewBounds_;
  Bounds contentBounds_;
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  Vec2 prevPosition_{0, 0};
};

}  // namespace swell
