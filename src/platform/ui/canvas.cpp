/*
 * Works out a canvas's scale from the screen left over by the safe area and, for a root canvas,
 * fits its RectTransform and Transform to it. Refresh does all of this: the setters rerun it with
 * the stored screen and safe area, while Awake and OnValidate fetch the current ones. Enabling and
 * disabling register the canvas with the UI system and remove it.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace swell {

RectTransform& Canvas::rectTransform() {
  if (auto* rt = GetComponent<RectTransform>()) return *rt;
  return *gameObject().AddComponent<RectTransform>();
}

void Canvas::SetReferenceResolution(Vec2 value) {
  referenceResolution_ = value;
  Refresh(screenSize_, safe_);
}

void Canvas::SetMatchWidthOrHeight(float value) {
  matchWidthOrHeight_ = value;
  Refresh(screenSize_, safe_);
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
  screenMatchMode_ = mode;
  Refresh(screenSize_, safe_);
}

void Canvas::Refresh(Vec2 screen, SafeArea safe) {
  // An empty screen keeps the previous fit; setters called before the first real Refresh stop here
  // too and just store their value.
  if (screen.x <= 0 || screen.y <= 0) return;
  screenSize_ = screen;
  safe_ = safe;
  const float bottom = std::max(0.0f, safe.bottom);
  // Negative insets count as 0, and the height stays at least 1 so that the logarithm below is
  // finite.
  const Vec2 size(screen.x, std::max(1.0f, screen.y - bottom - std::max(0.0f, safe.top)));
  float scale = 1;
  if (referenceResolution_.x > 0 && referenceResolution_.y > 0) {
    const float logWidth = std::log2(size.x / referenceResolution_.x);
    const float logHeight = std::log2(size.y / referenceResolution_.y);
    const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    switch (screenMatchMode_) {
      case ScreenMatchMode::MatchWidthOrHeight:
        // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
        // match 0.5 give exp2(0) = 1, not 1.25.
        scale = std::exp2(logWidth + (logHeight - logWidth) * match);
        break;
      case ScreenMatchMode::Expand:
        scale = std::exp2(std::min(logWidth, logHeight));
        break;
      case ScreenMatchMode::Shrink:
        scale = std::exp2(std::max(logWidth, logHeight));
        break;
    }
  }
  scaleFactor_ = scale;
  Transform& t = transform();
  if (t.parent() != nullptr) return;  // only a root canvas follows the screen
  RectTransform& rt = rectTransform();
  rt.SetAnchorMin({0.5f, 0.5f});
  rt.SetAnchorMax({0.5f, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size / scale);
  t.SetLocalScale({scale, scale, scale});
  // With height 1000, bottom 100 and top 50, size.y is 850 and the centre lies at 525.
  t.SetLocalPosition({size.x * 0.5f, bottom + size.y * 0.5f, 0});
}

void Canvas::Awake() {
  Refresh(UiScreenSize(), UiSafeArea());
}

void Canvas::OnEnable() {
  if (UiSystem* ui = FindSystem<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = FindSystem<UiSystem>()) ui->Unregister(*this);
}

void Canvas::OnValidate() {
  Refresh(UiScreenSize(), UiSafeArea());
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
      .Field("screenMatchMode", &Canvas::screenMatchMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace swell
