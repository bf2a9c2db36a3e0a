// A paged view built on the scroll view and the grid the way the shop's pager
// is: pages are the content grid's cells, measured from its cell width and
// spacing, and the end of a drag snaps the content to a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;

class SnappingPager : public ScrollRect {
 public:
  float pageWidth = 0;
  int prevPageIndex = 0;
  int pageIndexCount = 0;

  void Init() {
    pageIndexCount = content()->transform().childCount();
    auto* grid = content()->GetComponent<GridLayoutGroup>();
    pageWidth = grid->cellSize().x + grid->spacing().x;
  }
  void OnEndDrag(PointerEventData& eventData) override {
    ScrollRect::OnEndDrag(eventData);
    StopMovement();
    const Vec2 at = content()->anchoredPosition();
    int page = static_cast<int>(std::nearbyint(at.x / pageWidth));  // halves to even
    if (page == prevPageIndex && std::abs(eventData.delta.x) >= 5) {
      page += eventData.delta.x > 0 ? 1 : -1;
    }
    page = std::clamp(page, -(pageIndexCount - 1), 0);
    content()->SetAnchoredPosition({pageWidth * page, at.y});
    prevPageIndex = page;
  }
};

const char* kPagesScene = R"({"objects": [
  {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "view", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [1000, 500]}},
      {"type": "Image"}, {"type": "RectMask2D"}],
     "children": [{"name": "content", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                              "pivot": [0, 0.5], "sizeDelta": [0, 500]}},
        {"type": "GridLayoutGroup", "fields": {
          "cellSize": [750, 500], "spacing": [100, 0],
          "padding": {"left": 125, "right": 125, "top": 0, "bottom": 0},
          "constraint": "FixedRowCount", "constraintCount": 1}},
        {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
       "children": [
        {"name": "page0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "page1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "page2", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}]})";

class PagedViewTest : public UiTest {
 protected:
  SnappingPager& MakePager(Scene& scene) {
    auto* pager = Find(scene, "view")->AddComponent<SnappingPager>();
    pager->SetContent(&Rt(scene, "content"));
    pager->SetVertical(false);
    engine().Frame();
    pager->Init();
    return *pager;
  }
  float X(Scene& scene) { return Rt(scene, "content").anchoredPosition().x; }
};

TEST_F(PagedViewTest, SlowDragsSnapToTheNearestPageAndFlicksMoveOnePage) {
  Scene& scene = LoadScene(kPagesScene);
  SnappingPager& pager = MakePager(scene);
  EXPECT_FLOAT_EQ(pager.pageWidth, 850);
  EXPECT_EQ(pager.pageIndexCount, 3);

  // Three fifths of a page to the left, held still before lifting.
  ui().PointerDown({500, 400});
  ui().PointerMove({490, 400});
  ui().PointerMove({-20, 400});
  engine().RunFrames(2);
  ui().PointerUp({-20, 400});
  EXPECT_FLOAT_EQ(X(scene), -850);
  engine().RunFrames(30);  // inside the content's bounds: no spring, no drift
  EXPECT_FLOAT_EQ(X(scene), -850);

  // A short flick to the left moves on by one page; at the last page it stays.
  for (int i = 0; i < 2; ++i) {
    ui().PointerDown({500, 400});
    ui().PointerMove({490, 400});
    ui().PointerMove({480, 400});
    ui().PointerMove({472, 400});
    ui().PointerUp({472, 400});
    EXPECT_FLOAT_EQ(X(scene), -1700) << i;
  }
  engine().RunFrames(30);
  EXPECT_FLOAT_EQ(X(scene), -1700);
}

TEST_F(PagedViewTest, HalfWayPositionsRoundToTheEvenPage) {
  Scene& scene = LoadScene(kPagesScene);
  SnappingPager& pager = MakePager(scene);
  PointerEventData still;
  Rt(scene, "content").SetAnchoredPosition({-425, 0});
  pager.OnEndDrag(still);
  EXPECT_FLOAT_EQ(X(scene), 0);
  pager.prevPageIndex = -1;
  Rt(scene, "content").SetAnchoredPosition({-1275, 0});
  pager.OnEndDrag(still);
  EXPECT_FLOAT_EQ(X(scene), -1700);
}

}  // namespace
}  // namespace swell
