/*
 * Moves a content rectangle against a view rectangle, with both bounds held in the view's local
 * space. Drag handlers place the content from where the drag began, and UpdateScroll applies
 * spring or inertia once the drag is over. Both rely on CalculateOffset, which reads the cached
 * bounds, so UpdateBounds has to run first and again after the content moves. UpdateScroll also
 * compares position and bounds with those of the previous step, both to estimate the drag velocity
 * and to decide whether to notify listeners.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace swell {
namespace {

// How far an over-stretched content follows the pointer: less and less the
// further it goes past the view's edge.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  // The result grows with the stretch but stays below viewSize. A stretch of 100 in a view of 200
  // gives (1 - 1 / 1.275) * 200, about 43.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // A floor on the time keeps the division below finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // The step has reached or passed the target, so it lands there and drops its velocity instead of
  // swinging back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
  RectTransform* viewRt = viewRect();
  RectTransform* contentRt = content_.Get();
  if (viewRt == nullptr || contentRt == nullptr) {
    // Empty bounds make every offset zero, so a missing view or content causes no movement.
    view = content = Bounds{};
    return;
  }
  const Rect v = viewRt->rect();
  view = {v.min(), v.max()};

  // The content's corners in the view's local space, through one matrix.
  const Mat4 toView =
      viewRt->transform().worldToLocalMatrix() * contentRt->transform().localToWorldMatrix();
  const Rect c = contentRt->rect();
  const Vec2 corners[4] = {c.min(), {c.x, c.y + c.height}, c.max(), {c.x + c.width, c.y}};
  Vec2 lo(std::numeric_limits<float>::max());
  Vec2 hi(std::numeric_limits<float>::lowest());
  for (const Vec2& corner : corners) {
    const Vec2 p(toView * Vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // A content smaller than the view counts as filling it, placed by its pivot.
  Vec2 size = hi - lo;
  Vec2 center = (lo + hi) * 0.5f;
  const Vec2 excess = view.size() - size;
  const Vec2 pivot = contentRt->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0) {
      // Keeps the pivot's side in place while the bounds grow. Content spanning 0..120 in a view
      // of 200 with pivot 0 has an excess of 80; its centre moves from 60 to 100 and the bounds
      // become 0..200.
      center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
      size[axis] = view.size()[axis];
    }
  }
  content = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that brings the content's edges back to the view's after it has moved by
// `delta`, or zero on an axis that is locked or still covered. With a view of 0..200 and content
// that would span 30..330, the left edge is 30 inside and the offset is -30. The left edge is
// tested before the right and the top before the bottom; gaps up to 0.001 are ignored.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vec2 min = contentBounds_.min + delta;
  Vec2 max = contentBounds_.max + delta;
  if (horizontal_) {
    const float maxOffset = viewBounds_.max.x - max.x;
    const float minOffset = viewBounds_.min.x - min.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical_) {
    const float maxOffset = viewBounds_.max.y - max.y;
    const float minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* contentRt = content_.Get();
  if (contentRt == nullptr) return;
  const Vec2 current = contentRt->anchoredPosition();
  // A locked axis keeps its current value whatever the caller asks for.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) {
    contentRt->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* viewRt = viewRect();
  if (!isActiveAndEnabled() || viewRt == nullptr || content_.Get() == nullptr) return;
  UpdateBounds();
  // The pointer and content positions at the start are both kept, and each drag step is computed
  // from them, so rounding and edge corrections do not build up over the drag.
  pointerStartLocal_ = viewRt->WorldToLocal(eventData.position);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* viewRt = viewRect();
  if (!dragging_ || !isActiveAndEnabled() || viewRt == nullptr || content_.Get() == nullptr) return;
  UpdateBounds();
  const Vec2 pointerDelta = viewRt->WorldToLocal(eventData.position) - pointerStartLocal_;
  Vec2 position = contentStartPosition_ + pointerDelta;
  // The bounds describe the content where it is now, so the offset is asked for the move from
  // there, not from the start of the drag.
  const Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // The line above pulled the content fully back to the edge; this gives part of the stretch
      // back. In a view of 200, a pointer 100 too far has offset -100, and the content ends about
      // 43 past the edge.
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::UpdateScroll(float dt) {
  RectTransform* contentRt = content_.Get();
  if (contentRt == nullptr) return;
  UpdateBounds();
  const Vec2 offset = CalculateOffset({0, 0});
  // A step of zero length moves nothing and would divide by zero in the velocity estimate, but
  // changes are still reported below.
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0))) {
      const Vec2 current = contentRt->anchoredPosition();
      Vec2 position = current;
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
          float speed = velocity_[axis];
          // The spring starts from the current velocity, so content thrown past an edge slows down
          // smoothly before it returns. Speeds below 1 unit per second are cut to zero so that the
          // motion ends.
          position[axis] =
              SmoothDamp(current[axis], current[axis] + offset[axis], speed, elasticity_, dt);
          if (std::abs(speed) < 1) speed = 0;
          velocity_[axis] = speed;
        } else if (inertia_) {
          // The rate is the share of velocity left after one second, so the slowdown does not
          // depend on the frame rate: at 0.135, a speed of 1000 falls to 135 in a second.
          velocity_[axis] *= std::pow(decelerationRate_, dt);
          if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
          position[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0;
        }
      }
      if (movementType_ == MovementType::Clamped) {
        // Corrects the new position before it is applied, so clamped content stops at the edge
        // within the same step.
        position += CalculateOffset(position - current);
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
      const Vec2 newVelocity = (contentRt->anchoredPosition() - prevPosition_) / dt;
      // Blends towards the latest speed by ten times the step, up to all of it: a step of 0.02
      // seconds takes over 20 percent. This smooths the speed with which the content is released.
      // It needs prevPosition_ from the last step, so it must come before the update below.
      velocity_ += (newVelocity - velocity_) * std::min(1.0f, dt * 10);
    }
  }
  const Vec2 position = contentRt->anchoredPosition();
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      position != prevPosition_) {
    // Saved before the listeners run, so content moved by a listener counts as a change in the
    // next step.
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::LateUpdate() {
  UpdateScroll(Time::unscaledDeltaTime());
}

// Takes the present state as the previous one, so enabling the view does not by itself count as a
// change.
void ScrollRect::OnEnable() {
  if (RectTransform* c = content_.Get()) prevPosition_ = c->anchoredPosition();
  UpdateBounds();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

// Works on freshly computed bounds and leaves the cached ones alone. With a view of 0..200 and
// content of -100..300, 200 units are hidden and 100 of them lie before the view, which gives 0.5.
Vec2 ScrollRect::normalizedPosition() const {
  Bounds view;
  Bounds content;
  ComputeBounds(view, content);
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = content.size()[axis] - view.size()[axis];
    if (hidden > 0.0001f) {
      out[axis] = (view.min[axis] - content.min[axis]) / hidden;
    } else {
      // Nothing is hidden, so there is no range to divide by and the answer is one end or the
      // other.
      out[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    }
  }
  return out;
}

// Finds where the content's lower edge must lie and moves the content by the difference. With 200
// units hidden and a view starting at 0, a value of 0.5 puts that edge at -100. The value is not
// clamped, and the horizontal and vertical switches are not consulted. Moves of 0.01 or less are
// skipped and leave the velocity as it was.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* contentRt = content_.Get();
  if (contentRt == nullptr) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  const float wantedMin = viewBounds_.min[axis] - value * hidden;
  Vec2 position = contentRt->anchoredPosition();
  const float moved = position[axis] + wantedMin - contentBounds_.min[axis];
  if (std::abs(moved - position[axis]) > 0.01f) {
    position[axis] = moved;
    contentRt->SetAnchoredPosition(position);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  SetNormalizedAxis(value.x, 0);
  SetNormalizedAxis(value.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedAxis(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedAxis(value, 1);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movementType_)
      .Field("elasticity", &ScrollRect::elasticity_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Op("StopMovement", &ScrollRect::StopMovement)
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace swell
