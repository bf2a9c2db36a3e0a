/*
 * Turns the end of a drag into a tween to a whole page. Init has to run once the pages exist,
 * since MovePage clamps to the count and multiplies by the width stored there.
 */
#include "skins/shop/page_scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/grid_layout_group.h"

namespace swell {

// For example, 2.5 gives 2 and 3.5 gives 4; -1.5 has the even floor -2 and gives -2.
int32_t RoundToEven(float value) {
  const float down = std::floor(value);
  const float frac = value - down;
  float rounded = frac > 0.5f ? down + 1 : down;
  if (frac == 0.5f) rounded = std::fmod(down, 2.0f) == 0 ? down : down + 1;
  return static_cast<int32_t>(rounded);
}

int32_t PageIndexAt(float x, float pageWidth) {
  // The negated comparison also rejects a NaN width, and a non-finite position must not reach the
  // integer cast.
  if (!(pageWidth > 0) || !std::isfinite(x)) return 0;
  return RoundToEven(x / pageWidth);
}

void PageScroller::Init() {
  RectTransform* rect = content();
  if (rect == nullptr) return;
  pageIndexCount = rect->transform().childCount();
  if (const auto* grid = rect->GetComponent<GridLayoutGroup>()) {
    pageWidth = grid->cellSize().x + grid->spacing().x;
  }
}

void PageScroller::OnEndDrag(PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  StopMovement();
  MovePage(eventData);
}

void PageScroller::MovePage(const PointerEventData& eventData) {
  RectTransform* rect = content();
  if (rect == nullptr) return;
  int32_t page = PageIndexAt(rect->anchoredPosition().x, pageWidth);
  // With page -1 still nearest, a release delta of -8 goes on to page -2 and +8 goes back to page
  // 0.
  if (page == prevPageIndex && std::fabs(eventData.delta.x) >= SWIPE_SPEED_THRESHOLD) {
    page += eventData.delta.x > 0 ? 1 : -1;
  }
  // The inner max keeps the lower bound at 0 when there are no pages.
  page = std::clamp(page, -std::max(pageIndexCount - 1, 0), 0);
  Ref<RectTransform> target(rect);
  Tweens::AnchorPosX(
      *rect, [target] { return target ? target->anchoredPosition() : Vec2(0, 0); },
      [target](Vec2 v) {
        if (RectTransform* r = target.Get()) r->SetAnchoredPosition(v);
      },
      pageWidth * static_cast<float>(page), TWEEN_DURATION_SECOND)
      .SetEase(TWEEN_EASE);
  prevPageIndex = page;
}

}  // namespace swell
