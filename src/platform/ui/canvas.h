#pragma once
// The root of a UI tree. Its world units are screen pixels (origin at the
// bottom-left of the screen): its object sits at the screen centre, scaled by
// the scale factor, and its rectangle is the screen divided by that factor.
//
// The scale factor is 1 without a reference resolution; with one it is the
// screen's ratio to it, taken as the width ratio (match 0), the height ratio
// (match 1) or a geometric blend of the two in between (MatchWidthOrHeight);
// or the smaller of the two ratios (Expand), so the whole reference
// rectangle fits on any screen, portrait or landscape, and the canvas only
// grows beyond it; or the larger (Shrink).
//
// A safe area (pixels at the top and bottom that a notch, a status bar or a
// home bar covers) takes those strips off a root canvas: its rectangle, and
// so its scale, are those of the rest of the screen.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace swell {

template <class T>
class TypeBuilder;
class RectTransform;

struct SafeArea {
  float top = 0;
  float bottom = 0;
  bool operator==(const SafeArea&) const = default;
};

class Canvas : public Behaviour {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 value);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float value);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int value) { sortingOrder_ = value; }

  float scaleFactor() const { return scaleFactor_; }
  Vec2 screenSize() const { return screenSize_; }
  RectTransform& rectTransform();

  // Fits the canvas to a screen of `size` pixels less its safe area.
  void Refresh(Vec2 size, SafeArea safe = {});

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<Canvas>& t);

 private:
  Vec2 referenceResolution_{0, 0};
  float matchWidthOrHeight_ = 0;
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  Vec2 screenSize_{0, 0};
  SafeArea safe_;
};

}  // namespace swell
