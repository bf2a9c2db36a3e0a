#pragma once
// Sizes its RectTransform to what the grid or label on the same object
// prefers, on the axes asked for (a scroll view's content grows with its
// pages this way). The UI system applies it with the layout pass.
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode value) { horizontalFit_ = value; }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode value) { verticalFit_ = value; }

  // Resizes now; true when the size changed.
  bool Fit();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<ContentSizeFitter>& t);

 private:
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace swell
