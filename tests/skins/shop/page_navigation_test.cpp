// Paging the shop: the snap and flick of the scroller, the jump to a
// selection's page, and the dots.
#include <gtest/gtest.h>

#include "skins/shop/shop_fixture.h"

namespace swell {
namespace {

using testing::ShopTest;

// The page is x divided by the page size, rounded with ties to even: -425 / 850 = -0.5 gives 0,
// -1275 / 850 = -1.5 gives -2, and -2125 / 850 = -2.5 gives -2 as well. Indices go negative
// because the content moves left to show later pages.
TEST(PageRounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    float x;
    int32_t page;
  } cases[] = {{0, 0},    {-425, 0},   {-1275, -2}, {-510, -1},
               {-340, 0}, {-2125, -2}, {425, 0},    {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(PageIndexAt(c.x, 850), c.page) << c.x;
  EXPECT_EQ(PageIndexAt(-400, 0), 0) << "an unmeasured scroller stays on page 0";
}

// Releases a drag at content x `releaseX` whose last pointer step moved `deltaX`.
class ScrollerTest : public ShopTest {
 protected:
  float Release(float releaseX, float deltaX) {
    Content().SetAnchoredPosition({releaseX, 0});
    PointerEventData data;
    data.delta = {deltaX, 0};
    Get<PageScroller>("Scroll").OnEndDrag(data);
    // The snap takes time after the release, so the resting position is read after 20 frames.
    for (int i = 0; i < 20; ++i) engine_->Frame();
    return Content().anchoredPosition().x;
  }
};

TEST_F(ScrollerTest, ReleasesSnapToAPageAndFlicksMoveOnByOne) {
  LoadShop();
  PageScroller& scroller = Get<PageScroller>("Scroll");
  ASSERT_EQ(scroller.PageIndexCount(), 2);
  // A flick adds a step when the release rounds to the last snap page: -200 rounds to 0, and a
  // delta of -6 moves on to -1, hence -850. The step stops at the ends: -900 rounds to -1 and
  // stays there. Deltas of 5 and 6 count as flicks, a delta of 1 does not, so -300 with 1 just
  // rounds to page 0.
  const struct {
    const char* what;
    float startPage;  // where the previous snap left it
    float releaseX, deltaX, snappedX;
  } cases[] = {
      {"slow, three fifths left", 0, -510, -1, -850},
      {"slow, two fifths left", 0, -340, -1, 0},
      {"flick left inside page 0", 0, -200, -6, -850},
      {"flick right on the first page", 0, -100, 6, 0},
      {"flick left on the last page", -850, -900, -6, -850},
      {"flick right back from the last page", -850, -700, 5, 0},
      {"half-way between 0 and -1", 0, -425, 0, 0},
      {"slow drag back", -850, -300, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A release without movement puts the scroller on the start page and records it as the last
    // snap page, which the flick rule of the next release depends on.
    Release(c.startPage, 0);
    EXPECT_FLOAT_EQ(Release(c.releaseX, c.deltaX), c.snappedX);
    EXPECT_EQ(scroller.PrevPageIndex(), static_cast<int32_t>(c.snappedX / 850));
  }
}

TEST_F(ScrollerTest, AJumpToASelectionLeavesTheLastSnapPage) {
  LoadShop();
  // Button 6 is the first on the second page. Selecting it moves the content without a snap, so
  // the recorded page stays 0.
  Manager().Select(Manager().Buttons[6]);
  EXPECT_FLOAT_EQ(Content().anchoredPosition().x, -850);
  EXPECT_EQ(Get<PageScroller>("Scroll").PrevPageIndex(), 0);
  // Released on the new page with a flick right: page -1 is not the last snap page, so no extra
  // step.
  EXPECT_FLOAT_EQ(Release(-800, 6), -850);
}

TEST_F(ShopTest, ContentSettersJumpToTheSelectionsPage) {
  LoadShop();
  auto& horizontal = Get<ScrollerHorizontalContentPositionSetter>("Shop");
  // The position is -850 times index / 6 in whole numbers: 5 gives 0, 6 and 7 give -850. Index 12
  // gives -1700 although the content has two pages, so the setter does not clamp.
  const struct {
    int32_t index;
    float position;
  } cases[] = {{0, 0}, {5, 0}, {6, -850}, {7, -850}, {12, -1700}};
  for (const auto& c : cases) {
    // The odd start values show that x is set outright, not shifted, and that y is left alone.
    Content().SetAnchoredPosition({-3, 7});
    horizontal.SetSnap(c.index);
    EXPECT_FLOAT_EQ(Content().anchoredPosition().x, c.position) << c.index;
    EXPECT_FLOAT_EQ(Content().anchoredPosition().y, 7) << c.index;
  }
  // The vertical setter: pages a cell height plus spacing apart (480 + 20), x kept.
  auto& vertical = Get<ScrollerVerticalContentPositionSetter>("Vertical");
  RectTransform& column = Get<RectTransform>("VContent");
  for (const auto& c : cases) {
    column.SetAnchoredPosition({-3, 7});
    vertical.SetSnap(c.index);
    // Dividing by 850 recovers the signed page, so index 12 gives -2 and y = -1000.
    EXPECT_FLOAT_EQ(column.anchoredPosition().y, c.position / 850 * 500) << c.index;
    EXPECT_FLOAT_EQ(column.anchoredPosition().x, -3) << c.index;
  }
}

TEST_F(ShopTest, AnEmptyCatalogueBuildsNoPagesAndNoDots) {
  // The manager's fields now hold "skins" twice, and the later one, the empty catalogue, takes
  // effect.
  LoadShop(R"("defaultUnlocks": ["A"], "skins": {"asset": "skins/Empty"})");
  EXPECT_TRUE(Manager().Buttons.empty());
  EXPECT_EQ(Content().transform().childCount(), 0);
  EXPECT_EQ(Get<PageScroller>("Scroll").PageIndexCount(), 0);
  EXPECT_TRUE(Get<DotNavigation>("Shop").Dots().empty());
  EXPECT_EQ(Find("Dots")->transform().childCount(), 0) << "the placeholder goes all the same";
  EXPECT_EQ(Highlighted(), nullptr);
  Content().SetAnchoredPosition({-900, 0});
  engine_->Frame();
  EXPECT_FALSE(Find("Complete")->activeSelf()) << "one stored unlock, no button";
}

TEST_F(ShopTest, DotsFollowThePageInView) {
  LoadShop();
  DotNavigation& dots = Get<DotNavigation>("Shop");
  ASSERT_EQ(dots.Dots().size(), 2u);
  EXPECT_EQ(Find("Dots")->transform().childCount(), 2) << "the placeholder is gone";
  // -500 / 850 rounds to -1 and lights the second dot. Positions beyond the ends keep the nearest
  // dot lit: -2000 rounds to -2 yet lights the last, 300 the first.
  const struct {
    float x;
    bool lit0, lit1;
  } cases[] = {{0, true, false},
               {-500, false, true},
               {-2000, false, true},
               {-425, true, false},
               {300, true, false}};
  for (const auto& c : cases) {
    Content().SetAnchoredPosition({c.x, 0});
    // The dots are brought up to date by a frame, not by moving the content.
    engine_->Frame();
    EXPECT_EQ(dots.Dots()[0]->Lit(), c.lit0) << c.x;
    EXPECT_EQ(dots.Dots()[1]->Lit(), c.lit1) << c.x;
  }
}

}  // namespace
}  // namespace swell
