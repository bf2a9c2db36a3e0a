/*
 * Resizes an object to the preferred size of the grid or label beside it, one axis at a time. Fit
 * reads that size through PreferredSize and writes it to the RectTransform, skipping axes that are
 * unconstrained or have nothing to measure. While enabled, the fitter is registered with the UI
 * system.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"

namespace swell {
namespace {

// Preferred size on an axis of what sits on the object; MinSize reads as 0
// for everything but a grid, which has no smaller size than its preferred one.
bool PreferredSize(const Component& self, int axis, float& size) {
  // The first match wins: grid, then Text, then RichText. Without one, `size` is left untouched
  // and the axis is skipped.
  if (auto* grid = self.GetComponent<GridLayoutGroup>()) {
    size = axis == 0 ? grid->preferredWidth() : grid->preferredHeight();
    return true;
  }
  if (auto* text = self.GetComponent<Text>()) {
    size = axis == 0 ? text->preferredWidth() : text->preferredHeight();
    return true;
  }
  if (auto* rich = self.GetComponent<RichText>()) {
    size = axis == 0 ? rich->preferredWidth() : rich->preferredHeight();
    return true;
  }
  return false;
}

}  // namespace

bool ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  bool changed = false;
  const FitMode modes[2] = {horizontalFit_, verticalFit_};
  // Width goes first because the preferred height of a flexible grid or a wrapping RichText is
  // computed from the current width.
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    float size = 0;
    if (!PreferredSize(*this, axis, size)) continue;
    if (modes[axis] == FitMode::MinSize && GetComponent<GridLayoutGroup>() == nullptr) size = 0;
    // An axis already at its size does not count as a change.
    if (rt->rect().size()[axis] == size) continue;
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    changed = true;
  }
  return changed;
}

void ContentSizeFitter::OnEnable() {
  if (UiSystem* ui = FindSystem<UiSystem>()) ui->Register(*this);
}

void ContentSizeFitter::OnDisable() {
  if (UiSystem* ui = FindSystem<UiSystem>()) ui->Unregister(*this);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
      .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace swell
