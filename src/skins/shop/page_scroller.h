#pragma once
// A horizontal scroll view that pages: a released drag snaps the content to
// the nearest page, and a quick flick that stays on the page it started from
// moves one page on. Page k is in view at content x = -k * pageWidth.
#include "platform/tween/tween_types.h"
#include "platform/ui/scroll_rect.h"

namespace swell {

class PageScroller : public ScrollRect {
 public:
  static constexpr float TWEEN_DURATION_SECOND = 0.2f;
  static constexpr float SWIPE_SPEED_THRESHOLD = 5.0f;
  static constexpr Ease TWEEN_EASE = Ease::OutQuart;

  // Counts the pages (children of the content) and measures their distance
  // (the content grid's cell width plus its horizontal spacing).
  void Init();
  void OnEndDrag(PointerEventData& eventData) override;

  float PageWidth() const { return pageWidth; }
  int32_t PrevPageIndex() const { return prevPageIndex; }
  int32_t PageIndexCount() const { return pageIndexCount; }

 private:
  void MovePage(const PointerEventData& eventData);

  float pageWidth = 0;
  int32_t prevPageIndex = 0;
  int32_t pageIndexCount = 0;
};

// Nearest whole number, halves to the even neighbour (the page arithmetic's rounding).
int32_t RoundToEven(float value);
// The page (0, -1, -2, ...) that content position `x` shows, for pages `pageWidth` apart.
int32_t PageIndexAt(float x, float pageWidth);

}  // namespace swell
