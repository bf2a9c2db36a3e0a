#pragma once
// The placement of a UI element inside its parent's rectangle.
//
// A RectTransform sits beside the object's Transform; the canvas hierarchy is
// the GameObject hierarchy. Its rectangle is given by anchors (fractions of
// the parent rectangle), a pivot (a fraction of its own rectangle) and a size
// delta (size beyond the anchored span). Local coordinates are those of the
// Transform, with the pivot at the origin, so rect() starts at -pivot * size.
//
// The Transform's local position is the truth: anchoredPosition() is derived
// from it as  localPosition.xy - (anchor reference point in the parent rect),
// where the anchor reference point is the anchors' span interpolated by the
// pivot. Setting the local position through the Transform therefore moves the
// element as expected, and when a parent's rectangle changes the children keep
// their anchored positions (their local positions follow).
//
// In scene files the `anchoredPosition` field places the element (it wins over
// the object's "position" x and y, which need not be given).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace swell {

template <class T>
class TypeBuilder;

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles (zero-sized when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

class RectTransform : public Behaviour {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 value);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 value);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 value);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 value);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 value);

  // This element's rectangle in its own local coordinates (pivot at the origin).
  Rect rect() const;
  // World corners, in canvas pixels when under a canvas: bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  // Axis-aligned bounds of the world corners (screen pixels on a canvas).
  Rect worldRect() const;

  // For walks down the hierarchy that already know the parent's rect():
  // this element's rect() and its world bounds without looking upwards.
  Rect RectWithin(const Rect& parentRect) const { return RectIn(parentRect); }
  Rect WorldBoundsOf(const Rect& localRect) const;
  // Anchors the element to its parent's top-left corner and places it with
  // its top-left `inset` from there (x right, y down), `size` large.
  void PlaceFromTopLeft(const Rect& parentRect, Vec2 inset, Vec2 size);

  // Makes the rectangle `size` long on `axis`, keeping anchors and pivot.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one edge of its parent, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's RectTransform, if the parent has one.
  RectTransform* parentRectTransform() const;
  // A point of the world (screen pixels on a canvas) in local coordinates.
  Vec2 WorldToLocal(Vec2 world) const;

  void OnValidate() override;

  static void Describe(TypeBuilder<RectTransform>& t);

 private:
  Rect ParentRect() const;
  Vec2 ReferencePointIn(const Rect& parentRect) const;
  Rect RectIn(const Rect& parentRect) const;
  // Children keep their anchored positions across a change of this rectangle.
  void FollowRectChange(const Rect& oldRect);
  void FollowRectChange(const Rect& oldRect, const Rect& newRect);
  template <class Change>
  void ChangeKeepingAnchoredPosition(Change change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The authored value; the live one is derived from the Transform.
  Vec2 authoredAnchoredPosition_{0, 0};
};

}  // namespace swell
