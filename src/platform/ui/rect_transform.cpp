/*
 * Resolves anchors, pivot and size delta into rectangles and keeps a subtree consistent when any
 * of them changes. A rectangle depends on the parent's, so rect() climbs the hierarchy until an
 * object without a RectTransform ends the chain, while FollowRectChange walks down and shifts
 * descendants. Setters share one order: capture the old rectangle, and the anchored position where
 * the reference point will move, then change the fields, rewrite the local position and let the
 * children follow. PlaceFromTopLeft and WorldBoundsOf work from a rectangle the caller supplies
 * and skip the climb.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/transform.h"
#include "platform/ui/component_lookup.h"

namespace swell {

// The upper corner is raised to at least the lower one, so rectangles that do not meet give size
// zero instead of a negative size. For x spans 0..10 and 20..30, lo is 20 and the smaller maximum
// 10 is lifted to 20, so the width is 0.
Rect Intersect(const Rect& a, const Rect& b) {
  Vec2 lo = glm::max(a.min(), b.min());
  Vec2 hi = glm::max(glm::min(a.max(), b.max()), lo);
  return Rect::MinMax(lo, hi);
}

RectTransform* RectTransform::parentRectTransform() const {
  Transform* parent = transform().parent();
  return parent != nullptr ? FindComponent<RectTransform>(parent->gameObject()) : nullptr;
}

// Without a parent RectTransform this is an empty rectangle at the origin, so anchors add nothing
// and the size is the size delta alone.
Rect RectTransform::ParentRect() const {
  RectTransform* parent = parentRectTransform();
  return parent != nullptr ? parent->rect() : Rect{};
}

Vec2 RectTransform::ReferencePointIn(const Rect& parentRect) const {
  // With anchors 0 and 1, pivot 0.25 and a parent spanning -50 to 150 in x, the reference point is
  // -50 + 0.25 * 200 = 0.
  Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min() + anchor * parentRect.size();
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentRect.size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  return RectIn(ParentRect());
}

Vec2 RectTransform::anchoredPosition() const {
  Vec3 local = transform().localPosition();
  return Vec2(local.x, local.y) - ReferencePointIn(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  // Stored before the early return below, so the authored field matches the request even when the
  // Transform already stands in the right place.
  authoredAnchoredPosition_ = value;
  Vec2 local = ReferencePointIn(ParentRect()) + value;
  Vec3 current = transform().localPosition();
  if (current.x == local.x && current.y == local.y) return;
  transform().SetLocalPosition({local.x, local.y, current.z});
}

// Call this after the fields have changed: the new rectangle is computed here, and the old one
// must have been captured beforehand.
void RectTransform::FollowRectChange(const Rect& oldRect) {
  FollowRectChange(oldRect, rect());
}

// Adds to each child's local position the distance its reference point moved, which leaves its
// anchored position unchanged. The child's own rectangle may stretch as well, so the old and new
// versions are passed on to its children. An unchanged rectangle ends the walk, and so does a
// child without a RectTransform, along with everything below it.
void RectTransform::FollowRectChange(const Rect& oldRect, const Rect& newRect) {
  if (newRect == oldRect) return;
  for (Transform* child : transform().children()) {
    auto* rt = FindComponent<RectTransform>(child->gameObject());
    if (rt == nullptr) continue;
    Vec2 shift = rt->ReferencePointIn(newRect) - rt->ReferencePointIn(oldRect);
    Rect childOld = rt->RectIn(oldRect);
    if (shift.x != 0 || shift.y != 0) {
      Vec3 local = child->localPosition();
      child->SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    }
    rt->FollowRectChange(childOld, rt->RectIn(newRect));
  }
}

template <class Change>
void RectTransform::ChangeKeepingAnchoredPosition(Change change) {
  // Both values must be read before the change, because they are derived from the anchors and
  // pivot that it overwrites.
  const Vec2 anchored = anchoredPosition();
  const Rect oldRect = rect();
  change();
  SetAnchoredPosition(anchored);
  FollowRectChange(oldRect);
}

void RectTransform::SetAnchorMin(Vec2 value) {
  if (value == anchorMin_) return;
  ChangeKeepingAnchoredPosition([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vec2 value) {
  if (value == anchorMax_) return;
  ChangeKeepingAnchoredPosition([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(Vec2 value) {
  if (value == pivot_) return;
  ChangeKeepingAnchoredPosition([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(Vec2 value) {
  if (value == sizeDelta_) return;
  // The size delta has no part in the reference point, so the local position stays valid and only
  // the children need to follow.
  const Rect oldRect = rect();
  sizeDelta_ = value;
  FollowRectChange(oldRect);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vec2 delta = sizeDelta_;
  // Takes off the part the anchors already span: for a length of 150 in a parent 200 long with
  // anchors 0 and 1, the delta is 150 - 200 = -50.
  delta[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = farEdge ? 1.0f : 0.0f;
  Vec2 anchorMin = anchorMin_;
  Vec2 anchorMax = anchorMax_;
  anchorMin[axis] = anchor;
  anchorMax[axis] = anchor;
  // Read while the old anchors still hold, so the axis that is not being placed keeps its anchored
  // position.
  Vec2 anchored = anchoredPosition();
  Vec2 delta = sizeDelta_;
  delta[axis] = size;
  // Measured from the edge to the pivot, and negative from a far edge. Top with inset 10, size 40
  // and pivot 0.5 gives -10 - 20 = -30.
  anchored[axis] = farEdge ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];

  const Rect oldRect = rect();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = delta;
  SetAnchoredPosition(anchored);
  FollowRectChange(oldRect);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::PlaceFromTopLeft(const Rect& parentRect, Vec2 inset, Vec2 size) {
  const Vec2 anchor{0, 1};
  const Vec2 anchored{inset.x + size.x * pivot_.x, -inset.y - size.y * (1 - pivot_.y)};
  const Vec2 local = parentRect.min() + anchor * parentRect.size() + anchored;
  const Vec3 current = transform().localPosition();
  const bool moved = current.x != local.x || current.y != local.y;
  // When nothing differs the subtree is left alone, so repeated calls with the same layout do not
  // touch any Transform.
  if (!moved && anchorMin_ == anchor && anchorMax_ == anchor && sizeDelta_ == size) return;
  const Rect oldRect = RectIn(parentRect);
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  sizeDelta_ = size;
  // Written directly, since SetAnchoredPosition would look up the parent rectangle that the caller
  // has already supplied.
  authoredAnchoredPosition_ = anchored;
  if (moved) transform().SetLocalPosition({local.x, local.y, current.z});
  FollowRectChange(oldRect, RectIn(parentRect));
}

Rect RectTransform::worldRect() const {
  return WorldBoundsOf(rect());
}

// All four corners are needed because a rotated element can have its extremes at any of them; the
// result then encloses more than the element itself.
Rect RectTransform::WorldBoundsOf(const Rect& r) const {
  const Transform& t = transform();
  const Vec3 c[4] = {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
                     t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
                     t.TransformPoint({r.x + r.width, r.y, 0})};
  Vec2 lo(c[0]);
  Vec2 hi(c[0]);
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, Vec2(c[i]));
    hi = glm::max(hi, Vec2(c[i]));
  }
  return Rect::MinMax(lo, hi);
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
  return Vec2(transform().InverseTransformPoint({world.x, world.y, 0}));
}

// Carries the authored anchored position over to the Transform, replacing its local x and y and
// keeping z.
void RectTransform::OnValidate() {
  SetAnchoredPosition(authoredAnchoredPosition_);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::authoredAnchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace swell
